// DialogManager: the line tags, carried out one by one after each line has started typing.
#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "dialogue/TagText.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "shell/AudioManager.h"

namespace {

// This value clears the speaker's name or hides a portrait.
constexpr const char* EMPTY_VALUE = "empty";
// A placeholder in tag values, replaced by the characterName the manager holds, so one story text
// serves whichever character that is.
constexpr const char* CHARACTER_NAME = "characterName";
constexpr const char* SPEAKER_KEY_PREFIX = "speaker.";

using namespace xapiverbs;

// Null objects are passed over, so a scene may leave panels or speech bubbles unbound.
void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// The whole-number value of "level_up", "state_up" and "end_episode"; anything else is reported and changes nothing.
std::optional<int> NumberOf(const std::string& key, const std::string& value) {
    std::optional<int> number = tagtext::WholeNumber(value);
    if (!number)
        platform::LogError("Dialogue: tag value is not a whole number [" + key + ":" + value + "]");
    return number;
}

// The name shown for a speaker tag: the string tables' "speaker." entry in the player's language, so that the tag is
// the same in every language while the name is written in the language's script. A tag without an entry is shown as
// it stands, with a warning line.
std::string SpeakerName(const std::string& tag) {
    if (tag.empty())
        return tag;
    const std::string key = std::string(SPEAKER_KEY_PREFIX) + tag;
    std::string name = platform::Localization::Shared().Get(key);
    // A result equal to the key is taken to mean that the tables have no entry.
    if (name == key) {
        platform::LogWarning("Speaker name is not in the string tables: " + tag);
        return tag;
    }
    return name;
}

// Outside a room there is no code, and the statements then carry an empty one.
std::string Room() {
    return ModCodeHolder::modCode.value_or("");
}

} // namespace

// Tags take effect strictly in the order given, each through the first branch that matches its
// key. Tags that do not parse and keys without a branch are passed over silently. Order can
// matter: HandleAnswerTag compares gems with text_id, so the text tag must have been handled
// before the answer tag that relies on it.
void DialogManager::HandleTags(const std::vector<std::string>& currentTags) {
    for (const std::string& tag : currentTags) {
        std::optional<tagtext::KeyValue> parsed = tagtext::ParseTag(tag);
        if (!parsed)
            continue;
        const std::string& key = parsed->key;
        const std::string& value = parsed->value;
        platform::PreferenceStore& prefs = platform::Prefs();
        if (key == SPEAKER_TAG) {
            // The placeholder is filled in before the lookup: with characterName "Robert", the
            // value "characterName" is looked up as "speaker.Robert".
            std::string name = value == EMPTY_VALUE
                                   ? std::string()
                                   : SpeakerName(tagtext::ReplaceAll(value, CHARACTER_NAME, characterName));
            if (speakerText != nullptr)
                speakerText->text = name;
        } else if (key == SPEAKER_PORTRAIT_TAG) {
            if (value == EMPTY_VALUE) {
                Show(speakerPortraitPanel, false);
                continue;
            }
            std::string state = value;
            // Animator states use the lower-case name: with "Robert", "characterName_happy"
            // becomes "robert_happy". The one exception below swaps robert_half_sad for
            // robert_half_neutral, and only when the name came from the placeholder; a tag that
            // spells the state out is played as written.
            if (value.find(CHARACTER_NAME) != std::string::npos) {
                state = tagtext::ReplaceAll(value, CHARACTER_NAME, tagtext::ToLower(characterName));
                if (state == "robert_half_sad")
                    state = "robert_half_neutral";
            }
            Show(speakerPortraitPanel, true);
            if (speakerImageAnimator != nullptr)
                speakerImageAnimator->Play(state);
        } else if (key == LISTENER_PORTRAIT_TAG) {
            if (value == EMPTY_VALUE) {
                Show(listenerPortraitPanel, false);
                continue;
            }
            // The value goes to the animator unchanged, so it must spell out the full state.
            Show(listenerPortraitPanel, true);
            if (listenerImageAnimator != nullptr)
                listenerImageAnimator->Play(value);
        } else if (key == SPEAKING_TAG) {
            // "left" is the speaker's portrait and "right" the listener's; another value is only
            // logged. The giggle runs as its own sequence, so the remaining tags are handled
            // without waiting for it.
            platform::LogInfo(value);
            if (value == "left")
                StartSequence(GiggleSpeaker());
            else if (value == "right")
                StartSequence(GiggleListener());
        } else if (key == ANIME_TAG) {
            // Only "stop_anime" takes the cut-scene panels down; they do not disappear by
            // themselves when a cut-scene has run.
            if (value == "stop_anime")
                HideCutScenes();
            else
                StartCutScene(value);
        } else if (key == VOICE_TAG) {
            // Voice clips use the lower-case name in the same way as the speaker's portrait
            // states.
            std::string clip = tagtext::ReplaceAll(value, CHARACTER_NAME, tagtext::ToLower(characterName));
            if (AudioManager::Instance != nullptr)
                AudioManager::Instance->PlayVoices(clip);
            else
                platform::LogWarning("Dialogue: no audio manager for the voice [" + clip + "]");
        } else if (key == IMAGE_TAG) {
            // Read by MakeChoice, which closes the picture panel instead of the text panel and
            // lowers the flag. Any value but "yes" lowers it too.
            nextIsWithImages = value == "yes";
        } else if (key == Q2_TAG) {
            // Makes the next accepted choice be stored as the Q2 answer, against which a Q5 choice
            // is later compared. The Q4 flag works alike.
            Q2_bool = value == "yes";
        } else if (key == Q4_TAG) {
            Q4_bool = value == "yes";
        } else if (key == Q5_TAG) {
            Q5_bool = value == "yes";
        } else if (key == RESET_TAG) {
            if (value == "yes") {
                // -1 matches no choice index, so answers from an earlier run cannot influence the
                // next Q5 score.
                prefs.SetInt(PreferenceKeys::CurrentQ2(), -1);
                prefs.SetInt(PreferenceKeys::CurrentQ4(), -1);
            }
        } else if (key == LEVEL_TAG) {
            // A value that is not a whole number leaves the stored level as it was; NumberOf has
            // already reported it.
            if (std::optional<int> level = NumberOf(key, value)) {
                std::string levelKey = PreferenceKeys::CurrentScenarioLevel();
                prefs.SetInt(levelKey, *level);
                platform::LogInfo("Level Up to: " + std::to_string(prefs.GetInt(levelKey, 1)));
            }
        } else if (key == STATE_TAG) {
            if (std::optional<int> state = NumberOf(key, value)) {
                std::string stateKey = PreferenceKeys::CurrentStateOfEpisode();
                prefs.SetInt(stateKey, *state);
                platform::LogInfo("new state of episode : " + std::to_string(prefs.GetInt(stateKey, 0)));
                // DialogTrigger hides its bubble when tapped. A new state selects another story
                // there, so the bubbles are shown again.
                for (platform::GameObject* bubble : speechBubles)
                    Show(bubble, true);
            }
        } else if (key == END_TAG) {
            if (std::optional<int> episode = NumberOf(key, value)) {
                std::string completeKey = PreferenceKeys::CompleteEpisodes(PreferenceKeys::CurrentPlayer());
                int completed = prefs.GetInt(completeKey, 0);
                // Sent every time the tag is reached, also when the episode was completed before.
                SendTagStatement(key, value);
                // The stored number only rises: with 2 completed, finishing episode 1 again keeps
                // 2, while finishing episode 3 stores 3.
                if (completed < *episode)
                    prefs.SetInt(completeKey, *episode);
                endEpisode = true;
            }
        } else if (key == END_M_TAG) {
            // Ends the episode without touching the completed count and without a statement.
            if (value == "yes")
                endEpisode = true;
        } else if (key == TEXT_TAG) {
            // A value that is not a whole number falls back to 1000, the same value
            // HandleAnswerTag leaves once an answer has been taken.
            text_id = tagtext::WholeNumber(value).value_or(1000);
        } else if (key == ANSWER_TAG) {
            HandleAnswerTag(value);
        } else if (key == SEND_QUE_TAG || key == SEND_QUE_M_TAG || key == FEEDBACK_TAG || key == FEEDBACK_M_TAG ||
                   key == FOUND_GEMS_M_TAG || key == GAME_FINISHED_M_TAG) {
            // These keys change nothing in the dialogue itself; they only record a statement.
            SendTagStatement(key, value);
        }
    }
}

// The statements S1 to S7 of the tags, v being the tag's value.
void DialogManager::SendTagStatement(const std::string& key, const std::string& value) {
    // The names and the values in the last two lists belong together by position, so both must
    // grow or be reordered alike. The two leading flags are passed on as gameBool and
    // scenarioBool. A question value of 7 gives the object id "question/id=7".
    if (key == SEND_QUE_TAG) {
        dialogstatements::Plain(true, true, ASKED, ASKED_QUESTION_ID, "Question with id:" + value,
                                "question/id=" + value, {"question_id"}, {XapiIdObject(value)});
    } else if (key == SEND_QUE_M_TAG) {
        // The room variant carries the room's code as a second extension, so the same question can
        // be told apart between rooms.
        dialogstatements::Plain(true, false, ASKED, ASKED_QUESTION_ID, "Question with id:" + value,
                                "question/id=" + value, {"multiplayer_question_id", "room_id"},
                                {XapiIdObject(value), XapiIdObject(Room())});
    } else if (key == FEEDBACK_TAG) {
        dialogstatements::Plain(false, true, COLLECTED, COLLECTED_ID, "Feedback with id:" + value,
                                "feedback/id=" + value, {"feedback_id"}, {XapiIdObject(value)});
    } else if (key == FEEDBACK_M_TAG) {
        dialogstatements::Plain(false, false, COLLECTED, COLLECTED_ID, "Feedback with id:" + value,
                                "feedback/id=" + value, {"multiplayer_feedback_id", "room_id"},
                                {XapiIdObject(value), XapiIdObject(Room())});
    } else if (key == FOUND_GEMS_M_TAG) {
        // The tag's value does not enter this statement; it only triggers it.
        dialogstatements::Plain(false, false, SCORED, SCORED_ID, "All Questions", "all_questions", {"room_id"},
                                {XapiIdObject(Room())});
    } else if (key == GAME_FINISHED_M_TAG) {
        // The result is written as quoted text, whereas the room is written as an id object like
        // the other ids.
        dialogstatements::Plain(false, false, COMPLETED, COMPLETED_ID, "Room", "room", {"result", "room_id"},
                                {XapiQuoted(value), XapiIdObject(Room())});
    } else if (key == END_TAG) {
        // The episode number is left out here: the statement says only that the game ended.
        dialogstatements::Plain(false, true, TERMINATED, TERMINATED_ID, "Game", "game", {}, {});
    }
}
