/*
 * Turns stored progress and the story's final variables into texts for the menu. EpisodeEnd
 * carries the result across the scene change in static members: Note fills them, and
 * EpisodeEndPanel::Awake takes them over into its own fields. Update then rebuilds the texts from
 * those fields, while EpisodeStatus reads the preferences afresh each time.
 */
#include "world/EpisodeProgress.h"

#include "dialogue/DialogueVariables.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"

#include <charconv>

static const platform::ComponentRegistration<EpisodeStatus> statusRegistration("EpisodeStatus", [](auto& type) {
    type.Field("level", &EpisodeStatus::level);
    type.Field("statusText", &EpisodeStatus::statusText);
});
static const platform::ComponentRegistration<EpisodeEndPanel> endRegistration("EpisodeEndPanel", [](auto& type) {
    type.Field("panel", &EpisodeEndPanel::panel);
    type.Field("titleText", &EpisodeEndPanel::titleText);
    type.Field("summaryText", &EpisodeEndPanel::summaryText);
    type.Operation("Close", &EpisodeEndPanel::Close);
});

namespace {

// Empty until the scene's language selector has had the tables read (a frame after the scene starts).
std::string Local(const std::string& key) {
    const auto& localization = platform::Localization::Shared();
    return localization.initialized() ? localization.Get(key) : std::string();
}

bool IsTrue(const std::map<std::string, std::string>& variables, const char* name) {
    auto found = variables.find(name);
    if (found == variables.end())
        return false;
    const std::string& text = found->second;
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Accepts "true" or a whole number above zero: "2" counts, while "0", "-1", "2x" and a missing
    // variable do not.
    return text == "true" || (ec == std::errc() && end == text.data() + text.size() && number > 0);
}

std::string Replace(std::string text, std::string_view mark, const std::string& value) {
    // Replaces the first mark only; a text without it, such as the empty one before the tables are
    // read, comes back unchanged.
    if (auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

void EpisodeEnd::Note(int episode, const DialogueVariables* storyVariables) {
    finishedEpisode = episode;
    // Cleared first, so that a null storyVariables leaves an empty map and not the previous
    // episode's values.
    variables.clear();
    if (storyVariables != nullptr)
        for (const auto& [name, value] : storyVariables->variables)
            variables[name] = value.ToString();
}

EpisodeStatus::State EpisodeStatus::Of(int episode) {
    platform::PreferenceStore& prefs = platform::Prefs();
    const std::string player = PreferenceKeys::CurrentPlayer();
    // With 2 as the highest completed episode, 1 and 2 are done; episode 3 is in progress once its
    // state is above 0 or its level above 1.
    if (prefs.GetInt(PreferenceKeys::CompleteEpisodes(player), 0) >= episode)
        return State::Done;
    if (prefs.GetInt(PreferenceKeys::StateOfEpisode(episode, player), 0) > 0 ||
        prefs.GetInt(PreferenceKeys::ScenarioLevel(episode, player), 1) > 1)
        return State::InProgress;
    return State::NotStarted;
}

void EpisodeStatus::Update() {
    if (statusText == nullptr)
        return;
    static constexpr const char* KEYS[] = {"episodes.not_started", "episodes.in_progress", "episodes.done"};
    statusText->text = Local(KEYS[static_cast<int>(Of(level))]);
}

void EpisodeEndPanel::Awake() {
    const int episode = EpisodeEnd::finishedEpisode;
    // Reset before the panel check, so that even a scene without a panel uses up the note and a
    // later one does not show it again.
    EpisodeEnd::finishedEpisode = 0;
    if (panel == nullptr)
        return;
    panel->SetActive(episode != 0);
    if (episode == 0)
        return;
    platform::LogInfo("Episode end: well done shown [" + std::to_string(episode) + "]");
    shownEpisode_ = episode;
    // A copy, because the next Note clears the shared map.
    variables_ = EpisodeEnd::variables;
}

void EpisodeEndPanel::Update() {
    // Written every frame while shown, so that the texts follow the language.
    if (shownEpisode_ == 0)
        return;
    if (titleText != nullptr)
        titleText->text = Local("end.title");
    if (summaryText != nullptr)
        summaryText->text = Summary(shownEpisode_, variables_);
}

void EpisodeEndPanel::Close() {
    if (panel != nullptr)
        panel->SetActive(false);
}

std::string EpisodeEndPanel::Summary(int episode, const std::map<std::string, std::string>& variables) {
    std::string text = Replace(Local("end.finished"), "{episode}", Local("episodes." + std::to_string(episode)));
    int deeds = 0;
    for (const char* name : {"helped_robert", "dennis_in_team", "amira_invited"})
        if (IsTrue(variables, name)) {
            text += " " + Local(std::string("end.") + name);
            ++deeds;
        }
    // Kindness "2" with no deeds gives the kindness sentence alone; "0" with one deed adds
    // nothing, and "0" with no deeds gives the try-again sentence.
    if (auto found = variables.find("kindness"); found != variables.end() && IsTrue(variables, "kindness"))
        text += " " + Replace(Local("end.kindness"), "{count}", found->second);
    else if (deeds == 0)
        text += " " + Local("end.try_again");
    return text;
}
