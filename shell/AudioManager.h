#pragma once
// The one sound player of the app: named clips on three channels (music, effects, voices), each of which the player
// can switch off. The first one of the run survives scene loads and starts the main theme before its first frame.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

// A named clip of a channel's table. In a scene: ["name", "audio/.../clip.ogg"], or just the clip's path, whose file
// name without the extension is then the name.
struct Sound {
    std::string name;
    platform::AudioClip clip;
};

template <> struct platform::FieldTraits<Sound> { static void Read(const platform::FieldValue& value, Sound& out); };

class AudioManager : public platform::Component {
public:
    static inline AudioManager* Instance = nullptr;
    std::vector<Sound> musicSounds;
    std::vector<Sound> sfxSounds;
    std::vector<Sound> voiceSounds;
    platform::AudioSource* musicSource = nullptr;
    platform::AudioSource* sfxSource = nullptr;
    platform::AudioSource* voiceSource = nullptr;

    // Each plays the clip of that name on its channel, replacing what plays there, unless the channel is off.
    void PlayMusic(std::string name);
    void PlaySfx(std::string name);
    void PlayVoices(std::string name);

    ~AudioManager() override;
    void Awake() override;
    void Start() override;

private:
    void PlayOn(const char* switchKey, const std::vector<Sound>& sounds, platform::AudioSource* source,
                const std::string& name);
    bool duplicate_ = false; // a later copy that removes itself
};
