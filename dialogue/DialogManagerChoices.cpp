// DialogManager: the choices after a line on the text or the picture panel, their "$" tags and their scoring.
#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "dialogue/TagText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"

namespace {

// A panel or slot the scene leaves unbound is null and is passed over, so callers need no check of
// their own.
void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Searches depth first: the object's own button wins, then the first one found beneath its
// children in order. Null comes back for a null object or a branch without a button, so a slot may
// carry its button at any depth.
platform::Button* ButtonOf(platform::GameObject* object) {
    if (object == nullptr)
        return nullptr;
    if (object->button() != nullptr)
        return object->button();
    for (const auto& child : object->children())
        if (platform::Button* found = ButtonOf(child.get()))
            return found;
    return nullptr;
}

// Slots in which no button is found are skipped.
void SetInteractable(const std::vector<platform::GameObject*>& slots, bool interactable) {
    for (platform::GameObject* slot : slots)
        if (platform::Button* button = ButtonOf(slot))
            button->interactable = interactable;
}

} // namespace

// Gathers the text panel's parts so that showing and closing can share one code path with the
// picture panel. The values stand in the order panel, slots, labels, animator, withImages, and
// must keep it.
DialogManager::ChoicePanel DialogManager::TextPanel() {
    return {dialogChoicesTextPanel, choices, choicesText, choicesAnimator, false};
}

DialogManager::ChoicePanel DialogManager::ImagePanel() {
    return {dialogChoicesImagePanel, choicesWithImages, choicesWithImagesText, choicesWithImagesAnimator, true};
}

void DialogManager::DisplayChoices() {
    ShowChoices(TextPanel());
}

void DialogManager::DisplayChoicesWithImages() {
    ShowChoices(ImagePanel());
}

// One index runs through everything here: choice i fills slot i and label i, its text becomes
// choiceList[i] and its tags become choiceDataList[i]. MakeChoice later receives that same index
// from the pressed slot, so none of these may be reordered on its own.
void DialogManager::ShowChoices(const ChoicePanel& target) {
    if (currentStory == nullptr)
        return;
    std::vector<platform::StoryChoice> offered = currentStory->CurrentChoices();
    if (offered.size() > target.slots.size())
        platform::LogError("More choices than UI can support");
    if (!offered.empty()) {
        // With choices on offer the story can only go on through one of them; CloseChoices brings
        // the button back.
        HideContinueButton();
        Show(target.panel, true);
        choicesAreActive = true;
        // The typing plays "Up" on the text panel after every line; the picture panel, which its last answer sent
        // "Down" out of sight, comes up here, so that every picture question of a scene can be answered.
        if (target.withImages && target.animator != nullptr && target.animator->HasState("Up"))
            target.animator->Play("Up");
    }
    // Choices beyond the last slot cannot be shown nor chosen.
    std::size_t shown = std::min(offered.size(), target.slots.size());
    // With 5 choices and 4 slots, shown is 4: choices 0 to 3 are filled in and the fifth is left
    // out after the error line above.
    for (std::size_t i = 0; i < shown; ++i) {
        std::vector<std::string> tags;
        std::string text = SplitString(offered[i].text, tags);
        Show(target.slots[i], true);
        if (!tags.empty())
            HandleChoiceTags(tags, static_cast<int>(i));
        // There may be fewer labels than slots; such a slot is still shown and its text still
        // recorded.
        if (i < target.labels.size() && target.labels[i] != nullptr)
            target.labels[i]->text = text;
        choiceList.push_back(text);
    }
    // Slots left over from a longer question are hidden: 2 choices on 4 slots hide slots 2 and 3.
    // With no choices at all, every slot is hidden.
    for (std::size_t i = shown; i < target.slots.size(); ++i)
        Show(target.slots[i], false);
}

// Cuts at each "$": the first part is the text the player sees, the rest are appended to tags.
// "Yes$a$b" gives "Yes" with the tags "a" and "b"; input without "$" adds no tag.
std::string DialogManager::SplitString(const std::string& input, std::vector<std::string>& tags) {
    std::vector<std::string> parts = tagtext::Split(input, '$');
    for (std::size_t i = 1; i < parts.size(); ++i)
        tags.push_back(tagtext::Trim(parts[i]));
    return tagtext::Trim(parts.front());
}

// Builds the scoring record of one choice and sets its picture. A choice without tags never gets
// here, so it has no record and MakeChoice sends no statement for it.
void DialogManager::HandleChoiceTags(const std::vector<std::string>& currentTags, int index) {
    ChoiceData record;
    for (const std::string& tag : currentTags) {
        std::optional<tagtext::KeyValue> parsed = tagtext::ParseTag(tag);
        if (!parsed)
            continue;
        const std::string& key = parsed->key;
        const std::string& value = parsed->value;
        struct TextField {
            const char* key;
            std::string ChoiceData::*field;
            const char* logPrefix;
        };
        // Maps each tag key to the record field it fills, so a further text field needs only a row
        // here. When a key is repeated on one choice, the last value stays.
        static const TextField fields[] = {
            {QUE_ID_TAG, &ChoiceData::question_id, "Q_ID: "},
            {N_O_CHOICES_TAG, &ChoiceData::NoChoices, "N_O_CHOICES: "},
            {MIN_TAG, &ChoiceData::min, "MIN: "},
            {MAX_TAG, &ChoiceData::max, "MAX: "},
            {RAW_TAG, &ChoiceData::raw, "RAW: "},
            {SCALED_TAG, &ChoiceData::scaled, "SCALED: "},
            {CHOICE_ID_TAG, &ChoiceData::choice_id, "CHOICE_ID: "},
            {XAPI_SEND_TAG, &ChoiceData::xapi_send, "SEND XAPI? -->"},
        };
        bool handled = false;
        for (const TextField& field : fields) {
            if (key == field.key) {
                record.*field.field = value;
                platform::LogInfo(field.logPrefix + value);
                handled = true;
            }
        }
        if (handled)
            continue;
        // Only the picture key is looked up by name. An unknown key and an unknown picture name
        // both end as null and share the warning below.
        const platform::Sprite* picture = key == IMG_TAG ? ChoicePicture(value) : nullptr;
        if (picture == nullptr) {
            platform::LogWarning("Tag is not being handled: " + tag);
            continue;
        }
        if (index < 0 || index >= static_cast<int>(ImagesOfChoices.size()) || ImagesOfChoices[index] == nullptr) {
            platform::LogError("Dialogue: no choice picture slot for choice " + std::to_string(index) + " [" + tag +
                               "]");
            InputLock::IsSomethingActive = false;
            continue;
        }
        ImagesOfChoices[index]->sprite = picture->path;
    }
    // Stored even if some tags were skipped; fields without a tag keep their initial values. It
    // replaces any earlier record under this index.
    choiceDataList[index] = record;
}

// Names match exactly, including case. The table holds addresses of this object's own sprites, so
// it is not static, and the returned pointer is valid only as long as the manager lives.
const platform::Sprite* DialogManager::ChoicePicture(const std::string& name) const {
    const std::pair<const char*, const platform::Sprite*> pictures[] = {
        {"Embarrassed", &Embarrassed},
        {"Happy", &Happy},
        {"Fearful", &Fearful},
        {"Angry", &Angry},
        {"Sad", &Sad},
        {"i_do_not_know", &i_do_not_know},
        {"none_of_the_above", &none_of_the_above},
        {"nothing_else", &nothing_else},
        {"a_little", &a_little},
        {"quite_a_lot", &quite_a_lot},
        {"a_lot", &a_lot},
        {"near_robert", &near_robert},
        {"near_erica_and_dennis", &near_erica_and_dennis},
        {"only_with_tom", &only_with_tom},
    };
    for (const auto& [pictureName, sprite] : pictures)
        if (name == pictureName)
            return sprite;
    return nullptr;
}

// Takes the answer in a fixed order: store it for later scoring, compute the Q5 score, send the
// statement, then move the story on and close the panel. The statement needs the score and the
// choice's text, so both lists are cleared only after it.
void DialogManager::MakeChoice(int choiceIndex) {
    int offered = currentStory == nullptr ? 0 : static_cast<int>(currentStory->CurrentChoices().size());
    if (choiceIndex < 0 || choiceIndex >= offered) {
        // A slot that the scene binds beyond the story's choices must not freeze the game.
        platform::LogError("Dialogue: choice " + std::to_string(choiceIndex) + " is not among the " +
                           std::to_string(offered) + " current choices");
        InputLock::IsSomethingActive = false;
        return;
    }
    platform::PreferenceStore& prefs = platform::Prefs();
    // The Q flags come from line tags and hold for one answer: each is lowered as soon as it is
    // used, so the next question is not stored or scored by mistake.
    if (Q2_bool) {
        prefs.SetInt(PreferenceKeys::CurrentQ2(), choiceIndex);
        Q2_bool = false;
    }
    if (Q4_bool) {
        prefs.SetInt(PreferenceKeys::CurrentQ4(), choiceIndex);
        Q4_bool = false;
    }
    auto record = choiceDataList.find(choiceIndex);
    if (Q5_bool) {
        // -1 stands for no stored answer. It is neither 0 nor 3 and can never equal a valid
        // choiceIndex, so without earlier answers the score stays at 1 and 0.5.
        int answer4 = prefs.GetInt(PreferenceKeys::CurrentQ4(), -1);
        int answer2 = prefs.GetInt(PreferenceKeys::CurrentQ2(), -1);
        std::string raw = "1";
        std::string scaled = "0.5";
        // The Q4 answer is tested first and overrides a match with Q2. With Q2 stored as 1 and Q4
        // as 2, choosing 1 scores 2 and 1, while choosing 0 scores 1 and 0.5; with Q4 stored as 0
        // or 3, both score 0.
        if (answer4 == 0 || answer4 == 3) {
            raw = "0";
            scaled = "0";
        } else if (choiceIndex == answer2) {
            raw = "2";
            scaled = "1";
        }
        // The computed score replaces what the choice's own tags gave, and must do so before the
        // statement below reads the record.
        if (record != choiceDataList.end()) {
            record->second.raw = raw;
            record->second.scaled = scaled;
        }
        Q5_bool = false;
    }
    if (record != choiceDataList.end() && !record->second.xapi_send.empty()) {
        const ChoiceData& data = record->second;
        // The answer is reported as the text shown to the player, without its tags.
        std::string answer = choiceIndex < static_cast<int>(choiceList.size()) ? choiceList[choiceIndex] : "";
        if (data.xapi_send == "yes")
            dialogstatements::Question(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=" + data.question_id,
                                       "question/id=" + data.question_id, answer, data);
        else if (data.xapi_send == "multi")
            dialogstatements::RoomQuestion(xapiverbs::SCORED, xapiverbs::SCORED_ID,
                                           "Question with id=" + data.question_id, "question/id=" + data.question_id,
                                           answer, data);
    }
    choiceDataList.clear();
    choiceList.clear();
    if (!canContinueToNextLine)
        return;
    currentStory->ChooseChoiceIndex(choiceIndex);
    // The flag tells which panel this question used. It is lowered here, so the next question
    // closes the text panel unless a line tag raises it again.
    if (nextIsWithImages) {
        platform::LogInfo("nextIsWithImages = True");
        nextIsWithImages = false;
        StartSequence(ChoicesWithImagesDown());
    } else {
        StartSequence(ChoicesDown());
    }
}

platform::Sequence DialogManager::ChoicesDown() {
    return CloseChoices(TextPanel());
}

platform::Sequence DialogManager::ChoicesWithImagesDown() {
    return CloseChoices(ImagePanel());
}

// The panel is taken by value on purpose: the sequence outlives the call that made it, and a
// reference to the caller's temporary would dangle after the first wait.
platform::Sequence DialogManager::CloseChoices(ChoicePanel target) {
    // Pressing again during the closing animation would reach MakeChoice a second time, after the
    // story has already taken its choice.
    SetInteractable(target.slots, false);
    if (target.animator != nullptr)
        target.animator->Play("Down");
    choicesAreActive = false;
    if (target.animator != nullptr)
        co_await platform::WaitForAnimation(*target.animator);
    else
        co_await platform::NextFrame();
    // The same slots serve the next question, so they are made pressable again before the story
    // continues.
    SetInteractable(target.slots, true);
    Show(target.panel, false);
    Show(continueButton, true);
    ContinueStory();
}
