#pragma once
// Sound through SDL_mixer: hears every start and stop of the scenes' audio sources and plays their clips, a looping
// source as streamed music and everything else as decoded clips on mixer channels. Update() once a frame applies
// volume and mute and stops the channels of sources that are gone.

#include "platform/Engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace platform::sdl {

class AudioPlayer {
public:
    // Opens the sound device and becomes the audio sources' back-end; nullptr (after a warning line) when no
    // device opens, and the game goes on without sound.
    static std::unique_ptr<AudioPlayer> Open(std::string assetsPath);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void Update(Engine& engine);

private:
    explicit AudioPlayer(std::string assetsPath);
    void OnSource(AudioSource& source, const AudioClip& clip, bool start);
    Mix_Chunk* Chunk(const std::string& path);

    std::string assetsPath_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<const AudioSource*, int> channels_; // the channel of each source's own clip
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    const AudioSource* musicSource_ = nullptr;
};

} // namespace platform::sdl
