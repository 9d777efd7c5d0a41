/*
 * Brings the localization service to the stored language and translates what the code itself
 * writes. ChangeLocale starts SetLocale as a sequence, which waits for the service, selects the
 * locale and stores its index. LocaleMarks listens to the service and redraws its marks, while
 * GameText looks fixed English sentences up in a key table. The preference under LOCALE_KEY stands
 * for the choice until the service is ready.
 */
#include "shell/LocaleSelector.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "profile/PreferenceKeys.h"

#include <utility>

static const platform::ComponentRegistration<LocaleSelector> registration("LocaleSelector", [](auto& type) {
    type.Field("active", &LocaleSelector::active);
    type.Operation("ChangeLocale", &LocaleSelector::ChangeLocale);
});
static const platform::ComponentRegistration<LocaleMarks> marksRegistration("LocaleMarks", [](auto& type) {
    type.Field("marks", &LocaleMarks::marks);
});

namespace {

// The texts the code writes into labels, with their string-table keys.
constexpr std::pair<std::string_view, std::string_view> GAME_TEXTS[] = {
    {"Error: One or more fields are empty!", "game.setup_fields_empty"},
    {"Please Wait", "game.setup_wait"},
    {"Prefs Saved. Please Wait", "game.setup_saved"},
    {"The request timed out. Please check your network connection and try again.", "game.timed_out"},
    {" Unauthorized access. Please check your username and password.", "game.setup_unauthorized"},
    {"Incorrect URL. Please Try Again", "game.setup_incorrect_url"},
    {"Wrong email or password", "game.login_wrong_email_or_password"},
    {"Wrong password", "game.login_wrong_password"},
    {"Wrong email", "game.login_wrong_email"},
    {"Username cannot be more than 9 characters long", "game.name_too_long"},
    {"Your username is empty", "game.name_empty"},
    {"Username is already taken please choose another", "game.name_taken"},
    {"Your username must be more than 5 charcters", "game.name_too_short"},
};

} // namespace

void LocaleSelector::Start() {
    ChangeLocale(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0));
}

void LocaleSelector::ChangeLocale(int localeID) {
    // A press dropped here is not queued: it has to be repeated once SetLocale has cleared the
    // flag.
    if (active)
        return;
    StartSequence(SetLocale(localeID));
}

platform::Sequence LocaleSelector::SetLocale(int localeID) {
    active = true;
    auto& localization = platform::Localization::Shared();
    localization.Initialize();
    // Only this sequence waits, not the frame; active stays true meanwhile, which holds off other
    // changes.
    co_await platform::WaitUntil([&localization] { return localization.initialized(); });
    // A position the service does not have is reported by Select and leaves the stored index alone.
    if (localization.Select(localeID))
        platform::Prefs().SetInt(PreferenceKeys::LOCALE_KEY, localeID);
    // Reached whether or not Select accepted the index, so a rejected one does not lock the
    // buttons.
    active = false;
}

LocaleMarks::~LocaleMarks() {
    // The listener captures this, so it must be removed before the object goes; 0 means that Awake
    // never added one.
    if (listener_ != 0)
        platform::Localization::Shared().RemoveListener(listener_);
}

void LocaleMarks::Awake() {
    auto& localization = platform::Localization::Shared();
    localization.Initialize();
    listener_ = localization.AddListener([this] { Refresh(); });
    Refresh();
}

void LocaleMarks::Refresh() {
    auto& localization = platform::Localization::Shared();
    // Until the service has read its tables the stored index is what will be chosen.
    const int chosen = localization.initialized()
                           ? localization.selectedIndex()
                           : LocaleIndex::Of(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0));
    // Null entries still count as positions. With index 2 only marks[2] is active, and an index
    // past the end hides them all.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] != nullptr)
            marks[i]->SetActive(static_cast<int>(i) == chosen);
}

std::string_view GameTextKey(std::string_view english) {
    // The comparison is exact: the entry for " Unauthorized access" is found only with its leading
    // space, so a text reworded at its caller must be reworded in GAME_TEXTS too.
    for (const auto& [text, key] : GAME_TEXTS)
        if (text == english)
            return key;
    return {};
}

std::string GameText(std::string_view english) {
    if (LocaleIndex::Current() == LocaleIndex::English)
        return std::string(english);
    const std::string_view key = GameTextKey(english);
    const auto& localization = platform::Localization::Shared();
    // The English text is the fallback for a missing key and for tables not yet read.
    if (key.empty() || !localization.initialized())
        return std::string(english);
    return localization.Get(key);
}
