/*
 * Plays named sounds on three channels: music, effects and voices. A single AudioManager survives
 * scene changes and starts the main theme. The three Play methods end in PlayOn, which checks the
 * channel's switch, finds the name in the table and starts the clip; PlayVoices first tries to
 * swap in the clip for the current language.
 */
#include "shell/AudioManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"

// Accepts two forms. A bare path names the sound after its file, so "audio/sfx/door.open.ogg"
// becomes "door.open"; an array gives the name and the clip separately.
void platform::FieldTraits<Sound>::Read(const platform::FieldValue& value, Sound& out) {
    out = {};
    if (auto path = value.String()) {
        FieldTraits<AudioClip>::Read(value, out.clip);
        std::string file = path->substr(path->find_last_of('/') + 1);
        out.name = file.substr(0, file.find_last_of('.'));
        return;
    }
    if (!value.IsArray()) {
        value.Fail("expected a sound: [name, clip path] or a clip path");
        return;
    }
    int position = 0;
    value.ForEachElement([&out, &position](const platform::FieldValue& element) {
        if (position == 0) {
            if (auto name = element.String())
                out.name = *name;
            else
                element.Fail("expected the sound's name");
        } else if (position == 1) {
            FieldTraits<AudioClip>::Read(element, out.clip);
        } else {
            element.Fail("a sound has a name and a clip only");
        }
        ++position;
    });
    // Counts the elements whether or not they were well formed, so this catches arrays that are
    // too short, the empty one included.
    if (position != 2)
        value.Fail("expected a sound: [name, clip path]");
}

static const platform::ComponentRegistration<AudioManager> registration("AudioManager", [](auto& type) {
    type.Field("musicSounds", &AudioManager::musicSounds);
    type.Field("sfxSounds", &AudioManager::sfxSounds);
    type.Field("voiceSounds", &AudioManager::voiceSounds);
    type.Field("musicSource", &AudioManager::musicSource);
    type.Field("sfxSource", &AudioManager::sfxSource);
    type.Field("voiceSource", &AudioManager::voiceSource);
    type.Operation("PlayMusic", &AudioManager::PlayMusic);
    type.Operation("PlaySfx", &AudioManager::PlaySfx);
    type.Operation("PlayVoices", &AudioManager::PlayVoices);
});

AudioManager::~AudioManager() {
    // A duplicate being destroyed must not clear the pointer to the one that stays.
    if (Instance == this)
        Instance = nullptr;
}

void AudioManager::Awake() {
    if (Instance != nullptr) {
        // Start checks this flag, so that a duplicate whose Start still runs does not begin the
        // theme again.
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    Instance = this;
    platform::KeepAcrossScenes(gameObject());
}

void AudioManager::Start() {
    if (duplicate_)
        return;
    PlayMusic("main_theme");
}

void AudioManager::PlayMusic(std::string name) {
    PlayOn(PreferenceKeys::MUSIC, musicSounds, musicSource, name);
}

void AudioManager::PlaySfx(std::string name) {
    PlayOn(PreferenceKeys::SFX, sfxSounds, sfxSource, name);
}

void AudioManager::PlayVoices(std::string name) {
    // The voice table names each clip once; the clip is spoken from the folder of the player's language
    // (audio/voices/<en|nl|el|it>/) when that folder has it.
    static constexpr std::string_view VOICE_FOLDER = "audio/voices/";
    static constexpr const char* FOLDERS[4] = {"en", "nl", "el", "it"};
    for (const Sound& voice : voiceSounds) {
        if (voice.name != name)
            continue;
        const std::string& path = voice.clip.path;
        // Finds the slash that closes the language folder. For "audio/voices/en/intro.ogg" the
        // rest is "/intro.ogg", and in Greek the path becomes "audio/voices/el/intro.ogg". A path
        // outside the voice folder is played as listed.
        const auto slash = path.rfind(VOICE_FOLDER, 0) == 0 ? path.find('/', VOICE_FOLDER.size()) : std::string::npos;
        if (slash == std::string::npos)
            break;
        Sound localised = voice;
        // LocaleIndex::Current() must lie within 0 to 3, in the order of FOLDERS.
        localised.clip.path = std::string(VOICE_FOLDER) + FOLDERS[LocaleIndex::Current()] + path.substr(slash);
        platform::Engine* engine = platform::Engine::Current();
        if (localised.clip.path != path && engine != nullptr && engine->ReadAsset(localised.clip.path)) {
            PlayOn(PreferenceKeys::VOICES, {localised}, voiceSource, name);
            return;
        }
        break;
    }
    // Reached when the name is unknown, the path is already the right one or the localised file
    // cannot be read; PlayOn then plays the listed clip or logs that there is none.
    PlayOn(PreferenceKeys::VOICES, voiceSounds, voiceSource, name);
}

void AudioManager::PlayOn(const char* switchKey, const std::vector<Sound>& sounds, platform::AudioSource* source,
                          const std::string& name) {
    // The preference is a mute switch: nonzero silences the channel, and an unset one counts as 0,
    // so sound is on by default.
    if (platform::Prefs().GetInt(switchKey, 0) != 0)
        return;
    for (const Sound& sound : sounds) {
        if (sound.name != name)
            continue;
        if (source == nullptr) {
            platform::LogWarning("Audio: the channel has no audio source [" + name + "]");
            return;
        }
        source->clip = sound.clip;
        source->Play();
        return;
    }
    platform::LogInfo("Sound Not Found");
}
