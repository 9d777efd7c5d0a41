#pragma once
// Sound through the browser's audio: hears every start and stop of the scenes' audio sources and plays their clips
// (a looping source as music, everything else as clips). Update() once a frame applies volume and mute and stops
// what belongs to sources that are gone. The browser lets sound start only after the player's first tap; clips
// asked for before it are skipped.

#include "platform/Engine.h"

#include <string>
#include <unordered_map>

namespace platform::web {

class WebAudio {
public:
    WebAudio();
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Update(Engine& engine);

private:
    void OnSource(AudioSource& source, const AudioClip& clip, bool start);

    std::unordered_map<const AudioSource*, int> voices_; // the voice of each source's own clip
    int music_ = 0;
    const AudioSource* musicSource_ = nullptr;
    std::string musicPath_;
};

} // namespace platform::web
