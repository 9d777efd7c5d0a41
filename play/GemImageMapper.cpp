/*
 * Binds the module's gems to the scene's panels, then carries each bound gem from tap to story.
 * Awake empties the shared gem records and hides panels and bubbles; Start binds matching panels,
 * adds a record per bound gem and replays the reports that came early. A tap changes no record: it
 * goes to the room, and a record's found flag later lets Update open the question, one per frame.
 * While a question's choices are up, Update copies the other players' choices into the bubbles.
 * The input lock and the time-over flag stop that frame work.
 */
#include "play/GemImageMapper.h"

#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/PanelRecordFields.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModuleRecords.h"
#include "rooms/WebSocketController.h"

#include <string>

void platform::FieldTraits<GemInteractiblePanel>::Read(const platform::FieldValue& value, GemInteractiblePanel& out) {
    // Resetting first leaves the story lists empty when the scene gives the four-element form, and
    // activeText at 0 until Bind sets it. The story pointers below must stay in the order en, el,
    // it, du, since the reader fills them by position.
    out = {};
    playfields::ReadPanelRecord(value,
                                {&out.locationId,
                                 &out.gemInteractibleAreaId,
                                 &out.gemInteractiblePanel,
                                 &out.gemImages,
                                 {&out.en_inks, &out.el_inks, &out.it_inks, &out.du_inks}},
                                "a gem interactible panel");
}

static const platform::ComponentRegistration<GemImageMapper> registration("GemImageMapper", [](auto& type) {
    type.Field("gemInteractiblePanels", &GemImageMapper::gemInteractiblePanels);
    type.Field("en_inks", &GemImageMapper::en_inks);
    type.Field("it_inks", &GemImageMapper::it_inks);
    type.Field("el_inks", &GemImageMapper::el_inks);
    type.Field("du_inks", &GemImageMapper::du_inks);
    type.Field("choiceBubbles", &GemImageMapper::choiceBubbles);
    type.Field("choiceTexts", &GemImageMapper::choiceTexts);
    type.Operation("FoundGemForWS", &GemImageMapper::FoundGemForWS);
    type.Operation("CallDialogueManager", &GemImageMapper::CallDialogueManager);
});

namespace {

void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// A list of 3 accepts 0, 1 and 2; an empty list accepts nothing. Ids come from the module and the
// taps, so they pass through here before they index a list.
template <class T> bool ValidIndex(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

// ---- Creation and binding

void GemImageMapper::Awake() {
    // The records are static and outlive a mapper, so those of an earlier one must go before Bind
    // adds new ones. Panels are hidden here and Bind shows just the matched ones; with no module
    // they all stay hidden.
    gemPanelsToClose.clear();
    for (GemInteractiblePanel& record : gemInteractiblePanels)
        Show(record.gemInteractiblePanel, false);
    for (platform::GameObject* bubble : choiceBubbles)
        Show(bubble, false);
    for (platform::Text* text : choiceTexts)
        if (text != nullptr)
            text->text.clear();
}

void GemImageMapper::Start() {
    // The order matters: early reports can be matched only against the records that Bind creates.
    Bind();
    boundMapper = this;
    MarkEarlyReports();
}

GemImageMapper::~GemImageMapper() {
    // The pointer is cleared only if it still names this mapper. If another mapper has bound
    // itself in the meantime, its pointer survives the end of this one.
    if (boundMapper == this)
        boundMapper = nullptr;
}

// Replays the reports in order of arrival. For location 2, area 5, a found report followed by the
// choice "A" first marks the record found and then appends "A" to it. A choice is accepted only by
// a record already found, so the same two reports in reverse order would lose the "A".
void GemImageMapper::MarkEarlyReports() {
    for (const EarlyGemReport& report : earlyGemReports) {
        for (GemPanelToClose& gem : gemPanelsToClose) {
            if (gem.locationId != report.locationId || gem.gemInteractibleAreaId != report.gemInteractibleAreaId)
                continue;
            if (!report.choice && !gem.found) {
                gem.found = true;
                // An answered gem counts as opened already, so OpenFoundGem passes over it; a
                // record that is used stays used.
                gem.used = gem.used || report.answered;
                Show(gem.gemInteractiblePanel, false);
                // One report marks one record. A second found report for the same location and
                // area goes on to the next record not yet found, if there is one.
                break;
            }
            if (report.choice && gem.found) {
                platform::LogInfo("Choice: " + *report.choice);
                gem.otherPlayerChoices.push_back(*report.choice);
                break;
            }
        }
    }
    // Reports that matched no record are dropped here too, so nothing is applied twice.
    earlyGemReports.clear();
}

// All four languages are required because the locale is read when a story opens, not when the gem
// is bound. With lists of 5, 5, 5 and 4 stories, topic 4 is refused even for a player whose own
// list has it.
bool GemImageMapper::HasStory(int topicId) const {
    return ValidIndex(en_inks, topicId) && ValidIndex(it_inks, topicId) && ValidIndex(el_inks, topicId) &&
           ValidIndex(du_inks, topicId);
}

bool GemImageMapper::CanShow(int locationId, int gemInteractibleAreaId, int gemId, int topicId) const {
    for (const GemInteractiblePanel& record : gemInteractiblePanels)
        if (record.locationId == locationId && record.gemInteractibleAreaId == gemInteractibleAreaId &&
            ValidIndex(record.gemImages, gemId) && record.gemImages[static_cast<std::size_t>(gemId)] != nullptr &&
            HasStory(topicId))
            return true;
    return false;
}

void GemImageMapper::Bind() {
    if (!ModCodeHolder::modJson) {
        platform::LogWarning("Gems: no module to bind the gem panels to");
        return;
    }
    using platform::LogInfo;
    using std::to_string;
    for (const RootObject& root : ModCodeHolder::modJson->rootObjects) {
        const Location& location = root.location;
        const std::string locationName = location.name.value_or("");
        LogInfo("1) Location: " + locationName);
        for (const GemInteractibleAreaWrapper& wrapper : location.gemInteractibleAreas) {
            const GemInteractibleArea& area = wrapper.gemInteractibleArea;
            LogInfo("2) Location: " + locationName + " Gem Interactible Area: " + to_string(area.id));
            // Checked once per area, ahead of the panel loop, because an area with no panel at all
            // matches nothing there and would otherwise pass without an error. Gem id 1000 is
            // exempt here and skipped below: it gets neither a panel nor a record.
            if (area.gem.id != 1000 && !CanShow(location.id, area.id, area.gem.id, area.gem.gemTopic.id))
                platform::LogError("Gems: this scene cannot show gem " + to_string(area.gem.id) + " \"" +
                                   area.gem.name.value_or("") + "\" [location " + to_string(location.id) +
                                   ", gem area " + to_string(area.id) + "]; the room does not wait for it");
            for (GemInteractiblePanel& record : gemInteractiblePanels) {
                LogInfo("3) Gem Interactible Panel: locationId: " + to_string(record.locationId) +
                        ", gemInteractibleAreaId: " + to_string(record.gemInteractibleAreaId));
                if (record.locationId != location.id)
                    continue;
                LogInfo("4) Gem Interactible Panel Location ID: " + to_string(record.locationId) +
                        " = Location ID: " + to_string(location.id));
                if (record.gemInteractibleAreaId != area.id)
                    continue;
                LogInfo("5) Gem Interactible Panel Area ID: " + to_string(record.gemInteractibleAreaId) +
                        " = Gem Interactible Area ID: " + to_string(area.id));
                const Gem& gem = area.gem;
                if (gem.id == 1000)
                    continue;
                LogInfo("6) Gem ID: " + to_string(gem.id));
                // Ids the scene's lists do not have would pick a picture or a story that is not there.
                if (!ValidIndex(record.gemImages, gem.id) || record.gemImages[gem.id] == nullptr) {
                    platform::LogError("Gems: gem id " + to_string(gem.id) + " has no picture on the panel [location " +
                                       to_string(record.locationId) + ", gem area " +
                                       to_string(record.gemInteractibleAreaId) + "]");
                    continue;
                }
                if (!HasStory(gem.gemTopic.id)) {
                    platform::LogError("Gems: gem topic id " + to_string(gem.gemTopic.id) +
                                       " has no question story in every language [gem " + to_string(gem.id) + "]");
                    continue;
                }
                Show(record.gemInteractiblePanel, true);
                LogInfo("7) Gem that should activate: " + gem.name.value_or(""));
                record.gemImages[gem.id]->SetActive(true);
                LogInfo("8) Active ink file should be: " + to_string(gem.gemTopic.id));
                // The topic id is kept twice: on the panel, where the two tap methods read it, and
                // as textId in the new record, where Update reads it. The record holds its own
                // copy, so the two do not follow each other afterwards.
                record.activeText = gem.gemTopic.id;
                gemPanelsToClose.emplace_back(record.locationId, record.gemInteractibleAreaId,
                                              record.gemInteractiblePanel, record.activeText);
            }
        }
    }
}

// ---- Taps

const GemInteractiblePanel* GemImageMapper::PanelNumber(int id) const {
    if (!ValidIndex(gemInteractiblePanels, id)) {
        platform::LogError("Gems: no gem interactible panel number " + std::to_string(id));
        return nullptr;
    }
    return &gemInteractiblePanels[static_cast<std::size_t>(id)];
}

void GemImageMapper::FoundGemForWS(int id) {
    if (InputLock::IsSomethingActive)
        return;
    const GemInteractiblePanel* record = PanelNumber(id);
    if (record == nullptr)
        return;
    // The lock is held just for the length of this call. An early return added between here and
    // the end must release it, or later taps and Update would stop at their first check.
    InputLock::IsSomethingActive = true;
    if (WebSocketController::instance != nullptr)
        WebSocketController::instance->FoundGem(ModCodeHolder::modCode, record->locationId,
                                                record->gemInteractibleAreaId, record->activeText);
    else
        platform::LogError("Gems: no room connection in the scene, the found gem is not reported");
    platform::LogInfo("FoundGemForWS) Gem iaID: " + std::to_string(record->gemInteractibleAreaId) +
                      " = Gem locID: " + std::to_string(record->locationId));
    dialogstatements::Plain(
        false, false, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Gem", "gem",
        {"multiplayer_gem_topic_id", "room_id"},
        {XapiIdObject(std::to_string(record->activeText)), XapiIdObject(ModCodeHolder::modCode.value_or(""))});
    InputLock::IsSomethingActive = false;
}

void GemImageMapper::CallDialogueManager(int id) {
    if (InputLock::IsSomethingActive)
        return;
    const GemInteractiblePanel* record = PanelNumber(id);
    if (record == nullptr)
        return;
    const int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    // Pick takes the lists in the order English, Dutch, Greek, Italian, which differs from the
    // order of the fields in the record. The same order is used in OpenFoundGem.
    const std::vector<platform::StoryAsset>& stories =
        LocaleIndex::Pick(localeIndex, record->en_inks, record->du_inks, record->el_inks, record->it_inks);
    // The panel's own lists are optional in the scene and Bind checks just the mapper's lists, so
    // a correctly bound panel can still have no story here.
    if (!ValidIndex(stories, record->activeText)) {
        platform::LogError("Gems: gem topic id " + std::to_string(record->activeText) +
                           " has no story on the panel [panel " + std::to_string(id) + "]");
        return;
    }
    if (DialogManager::instance == nullptr) {
        platform::LogError("Gems: no dialog manager in the scene [" + gameObject().Path() + "]");
        return;
    }
    InputLock::IsSomethingActive = true;
    if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
        platform::LogInfo("A) This should now call the ink asset: " + std::to_string(record->activeText));
    DialogManager::instance->EnterDialogMode(stories[static_cast<std::size_t>(record->activeText)]);
    InputLock::IsSomethingActive = false;
}

// ---- Every frame

void GemImageMapper::Update() {
    // Once the time is over gems no longer open and the bubbles stay as they are.
    if (InputLock::IsSomethingActive || ModCodeHolder::timeIsOver)
        return;
    // A found gem waits while a dialogue is active; its flags keep it pending, so it opens in a
    // later frame.
    if (!ModCodeHolder::isDialogueActive)
        OpenFoundGem();
    const DialogManager* dialog = DialogManager::instance;
    if (dialog != nullptr && dialog->choicesAreActive) {
        // With text id 1000 the bubbles are neither filled nor hidden; they keep their state for
        // that frame.
        if (dialog->text_id != 1000)
            ShowOtherChoices(dialog->text_id);
    } else {
        HideBubbles();
    }
}

// Takes the first record, in binding order, that is found and not yet used. With records A (used),
// B (found) and C (found), this call opens B and C waits for a later frame.
void GemImageMapper::OpenFoundGem() {
    for (GemPanelToClose& gem : gemPanelsToClose) {
        if (!gem.found || gem.used)
            continue;
        const int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
        const std::vector<platform::StoryAsset>& stories =
            LocaleIndex::Pick(localeIndex, en_inks, du_inks, el_inks, it_inks);
        // Marked opened even when it cannot open, so that a bad gem is reported once and does not block the others.
        gem.used = true;
        if (!ValidIndex(stories, gem.textId)) {
            platform::LogError("Gems: gem topic id " + std::to_string(gem.textId) + " has no question story");
            // Ends the search for this frame only. The record is already marked used, so the next
            // call moves on to the following gem.
            return;
        }
        if (DialogManager::instance == nullptr) {
            platform::LogError("Gems: no dialog manager in the scene [" + gameObject().Path() + "]");
            return;
        }
        // Set before the dialogue is entered. Unlike the tap methods, this one does not clear the
        // lock after the call.
        InputLock::IsSomethingActive = true;
        if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
            platform::LogInfo("Dialogue Panel is called in the update");
        DialogManager::instance->EnterDialogMode(stories[static_cast<std::size_t>(gem.textId)]);
        return; // one story per frame
    }
}

// Choice i goes to bubble i and its text. With three choices and two bubbles, the first two are
// shown and the third is left out.
void GemImageMapper::ShowOtherChoices(int textId) {
    for (const GemPanelToClose& gem : gemPanelsToClose) {
        if (gem.textId != textId || gem.otherPlayerChoices.empty())
            continue;
        for (std::size_t i = 0; i < gem.otherPlayerChoices.size(); ++i) {
            if (i >= choiceBubbles.size() || i >= choiceTexts.size())
                break;
            platform::GameObject* bubble = choiceBubbles[i];
            // Runs every frame while choices are up, so a bubble already showing is left alone,
            // which also keeps the log to one line per bubble. A choice that arrives later takes
            // the next position and appears on the next pass.
            if (bubble == nullptr || bubble->activeSelf())
                continue;
            platform::LogInfo("Choice of other player number " + std::to_string(i) + ": " + gem.otherPlayerChoices[i]);
            bubble->SetActive(true);
            if (choiceTexts[i] != nullptr)
                choiceTexts[i]->text = gem.otherPlayerChoices[i];
        }
    }
}

// The texts stay in the hidden bubbles; ShowOtherChoices overwrites them when it shows a bubble
// again.
void GemImageMapper::HideBubbles() {
    for (platform::GameObject* bubble : choiceBubbles)
        if (bubble != nullptr && bubble->activeSelf())
            bubble->SetActive(false);
}
