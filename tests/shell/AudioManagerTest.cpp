/*
 * Checks the audio manager and its options switches by loading one small scene and reading back
 * which clips each audio source was told to play. The tests go through AudioManager::Instance,
 * which outlives a scene, and through the stored preferences, where 1 switches a channel off and 0
 * leaves it on. The manager decides about the theme when it starts, so a test that wants a channel
 * off from the beginning stores the key before it calls Load.
 */
#include "shell/AudioManager.h"

#include "profile/PreferenceKeys.h"
#include "shell/SoundEffects.h"
#include "tests/support/EngineTest.h"

namespace {

// Two ways of naming a sound are mixed here on purpose: the music entry is a bare path, while
// effects and voices are pairs of name and path. All voice paths are the English ones, which the
// language test relies on.
const char* SCENE = R"({"objects": [
    {"path": "Audio"}, {"path": "Audio/Music", "audioSource": {"loop": true}}, {"path": "Audio/Sfx", "audioSource": {}},
    {"path": "Audio/Voices", "audioSource": {}},
    {"path": "Options"}, {"path": "Options/Music", "text": {}}, {"path": "Options/Sfx", "text": {}},
    {"path": "Options/Voices", "text": {}}],
  "components": [
    {"object": "Audio", "type": "AudioManager", "fields": {
      "musicSounds": ["audio/music/main_theme.ogg"],
      "sfxSounds": [["click", "audio/sfx/click.ogg"], ["gem", "audio/sfx/gem.ogg"]],
      "voiceSounds": [["tom_hello", "audio/voices/en/tom_hello.ogg"], ["tom_thanks", "audio/voices/en/tom_thanks.ogg"]],
      "musicSource": "Audio/Music", "sfxSource": "Audio/Sfx", "voiceSource": "Audio/Voices"}},
    {"object": "Options", "type": "SoundEffects", "fields": {
      "musicText": "Options/Music", "sfxText": "Options/Sfx", "voicesText": "Options/Voices"}}]})";

} // namespace

class AudioManagerTest : public EngineTest {
protected:
    // The frame after loading gives the components their start, so the theme and the label styles
    // can be checked as soon as this returns. A test may call it twice to imitate a change of
    // scene.
    void Load() {
        ASSERT_TRUE(LoadSceneText(SCENE));
        Step();
    }
    std::vector<std::string> Played(const std::string& source) {
        return Object("Audio/" + source).audioSource()->played();
    }
};

TEST_F(AudioManagerTest, FirstManagerPlaysTheThemeOnceAndSurvivesSceneLoads) {
    Load();
    AudioManager* first = AudioManager::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Played("Music"), std::vector<std::string>{"audio/music/main_theme.ogg"});
    Load(); // the copy in the new scene removes itself
    Step();
    // Comparing the pointer shows that the first manager stayed, not merely that some manager
    // exists. Its source is then read through that manager, and a history with one entry proves
    // the theme was not started again.
    EXPECT_EQ(AudioManager::Instance, first);
    EXPECT_EQ(first->musicSource->played(), std::vector<std::string>{"audio/music/main_theme.ogg"});
    int managers = 0;
    for (const auto& root : engine().scene().roots)
        managers += root->GetComponent<AudioManager>() != nullptr;
    // Zero is right although a manager is alive: the survivor is not among the roots of the new
    // scene, and the copy that came with that scene is gone.
    EXPECT_EQ(managers, 0);
}

TEST_F(AudioManagerTest, EachChannelPlaysByNameAndReplacesWhatPlays) {
    Load();
    AudioManager& audio = *AudioManager::Instance;
    audio.PlayVoices("tom_hello");
    audio.PlayVoices("tom_thanks");
    EXPECT_EQ(audio.voiceSource->clip.path, "audio/voices/en/tom_thanks.ogg");
    EXPECT_EQ(audio.voiceSource->played().size(), 2u);
    audio.PlaySfx("click");
    EXPECT_EQ(audio.sfxSource->played(), std::vector<std::string>{"audio/sfx/click.ogg"});
    // An unknown name is logged and leaves the channel alone, so the history still holds the two
    // earlier voices.
    audio.PlayVoices("tom_sings");
    EXPECT_TRUE(Logged("Sound Not Found"));
    EXPECT_EQ(audio.voiceSource->played().size(), 2u);
}

TEST_F(AudioManagerTest, SwitchedOffChannelsRefuseToPlay) {
    prefs().SetInt(PreferenceKeys::MUSIC, 1);
    prefs().SetInt(PreferenceKeys::VOICES, 1);
    Load();
    AudioManager& audio = *AudioManager::Instance;
    EXPECT_TRUE(audio.musicSource->played().empty()); // no theme with music off before the start
    audio.PlayVoices("tom_hello");
    audio.PlaySfx("gem");
    EXPECT_TRUE(audio.voiceSource->played().empty());
    // Effects have a key of their own, which was not set here, so the gem still sounds while music
    // and voices are silent.
    EXPECT_EQ(audio.sfxSource->played().size(), 1u);
}

TEST_F(AudioManagerTest, SwitchesFlipTheStoredKeyAndTheLabelStyle) {
    prefs().SetInt(PreferenceKeys::SFX, 1);
    Load();
    platform::Text* music = Object("Options/Music").text();
    platform::Text* sfx = Object("Options/Sfx").text();
    EXPECT_TRUE(music->bold);
    EXPECT_FALSE(music->strikethrough);
    EXPECT_TRUE(sfx->bold);
    EXPECT_TRUE(sfx->strikethrough);
    SoundEffects& switches = *Object("Options").GetComponent<SoundEffects>();
    AudioManager& audio = *AudioManager::Instance;
    switches.ChangeMusic(); // off while the theme plays: it goes on
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::MUSIC, 0), 1);
    EXPECT_TRUE(music->strikethrough);
    EXPECT_TRUE(audio.musicSource->isPlaying());
    // The theme was started once before the switch. This request is refused because music is now
    // off, so the count stays at 1.
    audio.PlayMusic("main_theme");
    EXPECT_EQ(audio.musicSource->played().size(), 1u);
    switches.ChangeSFX();
    // The fallback passed to GetInt is the opposite of the expected value, so a key that was never
    // written would fail the check.
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::SFX, 1), 0);
    EXPECT_FALSE(sfx->strikethrough);
    EXPECT_TRUE(sfx->bold);
    switches.ChangeVoices();
    // Two flips return to the start: an unset key counts as 0, becomes 1, then 0 again, and the
    // label loses its line.
    switches.ChangeVoices();
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::VOICES, 1), 0);
    EXPECT_FALSE(Object("Options/Voices").text()->strikethrough);
}

TEST_F(AudioManagerTest, SoundsAreNamedInTheSceneOrByTheirFile) {
    // A pair without its path makes the whole scene load fail. The regular scene must still load
    // afterwards.
    ASSERT_FALSE(LoadSceneText(R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AudioManager",
        "fields": {"sfxSounds": [["click"]]}}]})"));
    ExpectErrorLine("expected a sound");
    Load();
    // A bare path takes its name from the file, without folder and extension:
    // audio/music/main_theme.ogg becomes main_theme.
    EXPECT_EQ(AudioManager::Instance->musicSounds.at(0).name, "main_theme");
    EXPECT_EQ(AudioManager::Instance->sfxSounds.at(1).name, "gem");
}

TEST_F(AudioManagerTest, VoicesAreSpokenInThePlayersLanguageWhereTheClipExists) {
    Load();
    AudioManager& audio = *AudioManager::Instance;
    struct Row {
        int locale;
        const char* clip;
    };
    // The scene is not reloaded between rows, so the manager has to follow the stored language at
    // the time of playing. With index 1, the listed audio/voices/en/tom_hello.ogg is played from
    // audio/voices/nl/ instead.
    for (const Row& row : {Row{0, "audio/voices/en/tom_hello.ogg"}, Row{1, "audio/voices/nl/tom_hello.ogg"},
                           Row{2, "audio/voices/el/tom_hello.ogg"}, Row{3, "audio/voices/it/tom_hello.ogg"}}) {
        SCOPED_TRACE(row.locale);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        audio.PlayVoices("tom_hello");
        EXPECT_EQ(audio.voiceSource->clip.path, row.clip);
    }
}
