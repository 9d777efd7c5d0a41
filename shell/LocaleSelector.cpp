#include "shell/LocaleSelector.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<LocaleSelector> registration("LocaleSelector", [](auto& type) {
    type.Field("active", &LocaleSelector::active);
    type.Operation("ChangeLocale", &LocaleSelector::ChangeLocale);
});

void LocaleSelector::Start() {
    ChangeLocale(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0));
}

void LocaleSelector::ChangeLocale(int localeID) {
    if (active)
        return;
    StartSequence(SetLocale(localeID));
}

platform::Sequence LocaleSelector::SetLocale(int localeID) {
    active = true;
    auto& localization = platform::Localization::Shared();
    localization.Initialize();
    co_await platform::WaitUntil([&localization] { return localization.initialized(); });
    // A position the service does not have is reported by Select and leaves the stored index alone.
    if (localization.Select(localeID))
        platform::Prefs().SetInt(PreferenceKeys::LOCALE_KEY, localeID);
    active = false;
}
