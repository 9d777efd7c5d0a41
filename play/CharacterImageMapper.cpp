/*
 * Links the characters of the loaded module to the panels of the scene and opens their stories.
 * Awake hides the panels, then Start runs Bind, which matches them by location and area id, shows
 * the right picture and stores topic, name and character id in the panel's record.
 * CallDialogueManager later reads that record to choose the story, so a tap depends on what Bind
 * left there. The topic id doubles as the index into the four story lists.
 */
#include "play/CharacterImageMapper.h"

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

#include <string>

// The record is reset first, so nothing of an earlier value stays in it. The ink lists are handed
// over in the order English, Greek, Italian, Dutch, which differs from the order of the story
// lists in CharacterImageMapper.
void platform::FieldTraits<InteractiblePanel>::Read(const platform::FieldValue& value, InteractiblePanel& out) {
    out = {};
    playfields::ReadPanelRecord(value,
                                {&out.locationId,
                                 &out.interactibleAreaId,
                                 &out.interactiblePanel,
                                 &out.characterImages,
                                 {&out.en_inks, &out.el_inks, &out.it_inks, &out.du_inks}},
                                "an interactible panel");
}

static const platform::ComponentRegistration<CharacterImageMapper> registration("CharacterImageMapper", [](auto& type) {
    type.Field("interactiblePanels", &CharacterImageMapper::interactiblePanels);
    type.Field("speechBubles", &CharacterImageMapper::speechBubles);
    type.Field("en_inks", &CharacterImageMapper::en_inks);
    type.Field("it_inks", &CharacterImageMapper::it_inks);
    type.Field("el_inks", &CharacterImageMapper::el_inks);
    type.Field("du_inks", &CharacterImageMapper::du_inks);
    type.Operation("CallDialogueManager", &CharacterImageMapper::CallDialogueManager);
});

// Bind only ever turns panels on, so those without a matching character stay hidden because of
// this pass.
void CharacterImageMapper::Awake() {
    for (InteractiblePanel& record : interactiblePanels)
        if (record.interactiblePanel != nullptr)
            record.interactiblePanel->SetActive(false);
}

void CharacterImageMapper::Start() {
    Bind();
}

void CharacterImageMapper::Bind() {
    // Without a module the panels stay hidden, as Awake left them.
    if (!ModCodeHolder::modJson) {
        platform::LogWarning("Characters: no module to bind the character panels to");
        return;
    }
    using platform::LogInfo;
    using std::to_string;
    for (const RootObject& root : ModCodeHolder::modJson->rootObjects) {
        const Location& location = root.location;
        const std::string locationName = location.name.value_or("");
        LogInfo("1) Location: " + locationName);
        for (const InteractibleAreaWrapper& wrapper : location.interactibleAreas) {
            const InteractibleArea& area = wrapper.interactibleArea;
            LogInfo("2) Location: " + locationName + " Interactible Area: " + to_string(area.id));
            // Taken by reference, because the topic, name and character id written below must last
            // until the tap. The search goes on after a match, so several panels with the same
            // location and area all show the character.
            for (InteractiblePanel& record : interactiblePanels) {
                LogInfo("3) Interactible Panel: locationId: " + to_string(record.locationId) +
                        ", interactibleAreaId: " + to_string(record.interactibleAreaId));
                if (record.locationId != location.id)
                    continue;
                LogInfo("4) Interactible Panel Location ID: " + to_string(record.locationId) +
                        " = Location ID: " + to_string(location.id));
                if (record.interactibleAreaId != area.id)
                    continue;
                LogInfo("5) Interactible Panel Area ID: " + to_string(record.interactibleAreaId) +
                        " = Interactible Area ID: " + to_string(area.id));
                const Character& character = area.character;
                // An area with character id 1000 is passed over before the picture check, so it
                // shows nothing and logs no error.
                if (character.id == 1000)
                    continue;
                LogInfo("6) Character ID: " + to_string(character.id));
                // A character id that the panel has no picture for would pick a picture that is not there.
                if (character.id < 0 || static_cast<std::size_t>(character.id) >= record.characterImages.size() ||
                    record.characterImages[character.id] == nullptr) {
                    platform::LogError("Characters: character id " + to_string(character.id) +
                                       " has no picture on the panel [location " + to_string(record.locationId) +
                                       ", area " + to_string(record.interactibleAreaId) + "]");
                    continue;
                }
                // Tested before anything is switched on, so a character without a story never
                // appears as a panel that cannot be opened. The language may change after binding,
                // hence the check of all four lists and not just the current one.
                if (!HasStory(character.topic.id)) {
                    platform::LogError("Characters: topic id " + to_string(character.topic.id) +
                                       " has no story in every language [character " + to_string(character.id) + "]");
                    continue;
                }
                const std::string characterName = character.name.value_or("");
                if (record.interactiblePanel != nullptr)
                    record.interactiblePanel->SetActive(true);
                LogInfo("7) Character that should activate: " + characterName);
                // The picture is picked by character id: id 2 shows the third entry of
                // characterImages. The panel itself is switched on as well, since Awake turned it
                // off.
                record.characterImages[character.id]->SetActive(true);
                LogInfo("8) Active ink file should be: " + to_string(character.topic.id));
                record.activeText = character.topic.id;
                record.name = characterName;
                record.characterId = character.id;
            }
        }
    }
}

// The shortest list decides: with 5, 5, 4 and 5 stories, topic 3 passes and topic 4 fails. Only
// the index is tested, not what the story holds.
bool CharacterImageMapper::HasStory(int topicId) const {
    for (const auto* stories : {&en_inks, &it_inks, &el_inks, &du_inks})
        if (topicId < 0 || static_cast<std::size_t>(topicId) >= stories->size())
            return false;
    return true;
}

// The checks all come before the lock is taken, so a tap that is turned down leaves the lock free.
// While the lock is held by something else the tap is dropped without a log line.
void CharacterImageMapper::CallDialogueManager(int id) {
    if (InputLock::IsSomethingActive)
        return;
    if (id < 0 || static_cast<std::size_t>(id) >= interactiblePanels.size()) {
        platform::LogError("Characters: no interactible panel number " + std::to_string(id));
        return;
    }
    const InteractiblePanel& record = interactiblePanels[id];
    const int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    // Pick takes the lists as English, Dutch, Greek, Italian. They share one type, so a swapped
    // pair would compile and open the story in the wrong language.
    const std::vector<platform::StoryAsset>& stories =
        LocaleIndex::Pick(localeIndex, en_inks, du_inks, el_inks, it_inks);
    // Checked before anything changes, so that a tap on a panel without a story leaves the scene as it was.
    if (record.activeText < 0 || static_cast<std::size_t>(record.activeText) >= stories.size()) {
        platform::LogError("Characters: topic id " + std::to_string(record.activeText) + " has no story [panel " +
                           std::to_string(id) + "]");
        return;
    }
    if (DialogManager::instance == nullptr) {
        platform::LogError("Characters: no dialog manager in the scene [" + gameObject().Path() + "]");
        return;
    }
    InputLock::IsSomethingActive = true;
    // The bubble list may be shorter than the panel list or have empty places; the story opens all
    // the same.
    if (static_cast<std::size_t>(id) < speechBubles.size() && speechBubles[id] != nullptr)
        speechBubles[id]->SetActive(false);
    if (LocaleIndex::Of(localeIndex) != LocaleIndex::Greek)
        platform::LogInfo("ENGLISH NAME");
    // The name is set before EnterDialogMode, so the manager already holds it when the story
    // begins.
    DialogManager::instance->characterName = record.name;
    platform::LogInfo("IA Name= " + record.name);
    platform::LogInfo("DM Name= " + DialogManager::instance->characterName);
    platform::LogInfo("CharacterId= " + std::to_string(record.characterId));
    const std::string characterId = std::to_string(record.characterId);
    // The three context keys and the three objects after them go in the same order: character,
    // topic, room.
    dialogstatements::Plain(
        false, false, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Character with id=" + characterId,
        "character/id=" + characterId, {"character", "multiplayer_character_topic_id", "room_id"},
        {XapiTypedIdObject(characterId, " character ", record.name), XapiIdObject(std::to_string(record.activeText)),
         XapiIdObject(ModCodeHolder::modCode.value_or(""))});
    if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
        platform::LogInfo("A) This should now call the ink asset: " + std::to_string(record.activeText));
    // The index was checked above against this same list, which is still the one of the language
    // read at the start of the tap.
    DialogManager::instance->EnterDialogMode(stories[record.activeText]);
}
