/*
 * Turns the starts and stops of audio sources into calls to the browser's audio. The hook set in
 * the constructor brings each event to OnSource, which keeps one looping music and one voice per
 * source, and Update goes over both with the objects of the scene and the kept ones. Sources are
 * held as plain pointers, so one is looked up among the live sources before it is read.
 */
#include "platform/web/WebAudio.h"

#include "platform/web/JsBridge.h"

#include <algorithm>
#include <unordered_set>

namespace platform::web {
namespace {

float VolumeOf(const AudioSource& source) {
    return source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
}

bool SafeAssetPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

void CollectSources(const GameObject& object, std::unordered_set<const AudioSource*>& into) {
    if (object.audioSource() != nullptr)
        into.insert(object.audioSource());
    for (auto& child : object.children())
        CollectSources(*child, into);
}

} // namespace

WebAudio::WebAudio() {
    // The hook holds this object's address, which is why the destructor clears it before it stops
    // the sounds.
    AudioSource::backend = [this](AudioSource& source, const AudioClip& clip, bool start) {
        OnSource(source, clip, start);
    };
}

WebAudio::~WebAudio() {
    AudioSource::backend = nullptr;
    for (auto& [source, voice] : voices_)
        lm_audio_stop(voice);
    if (music_ != 0)
        lm_audio_stop(music_);
}

void WebAudio::OnSource(AudioSource& source, const AudioClip& clip, bool start) {
    // Compared by address, not by path: a one-shot of the same file still counts as a clip of its
    // own.
    const bool own = &clip == &source.clip; // Play and Stop; a one-shot brings its own clip
    if (!start) {
        if (musicSource_ == &source) {
            lm_audio_stop(music_);
            music_ = 0;
            musicSource_ = nullptr;
            musicPath_.clear();
        }
        if (auto found = voices_.find(&source); found != voices_.end()) {
            lm_audio_stop(found->second);
            voices_.erase(found);
        }
        return;
    }
    if (!SafeAssetPath(clip.path))
        return;
    if (own && source.loop) {
        // The same music asked for again goes on where it is.
        if (musicSource_ == &source && musicPath_ == clip.path && music_ != 0)
            return;
        // There is a single music slot, so a looping start from another source ends the music of
        // the first.
        if (music_ != 0)
            lm_audio_stop(music_);
        music_ = lm_audio_play(clip.path.c_str(), 1, VolumeOf(source));
        musicSource_ = &source;
        musicPath_ = clip.path;
        return;
    }
    if (own) {
        // A new clip on a source replaces the one it was playing.
        if (auto found = voices_.find(&source); found != voices_.end()) {
            lm_audio_stop(found->second);
            voices_.erase(found);
        }
    }
    // A one-shot's handle is not kept: it overlaps the source's own clip, and later volume changes
    // or stops do not reach it.
    const int voice = lm_audio_play(clip.path.c_str(), 0, VolumeOf(source));
    if (own)
        voices_[&source] = voice;
}

void WebAudio::Update(Engine& engine) {
    std::unordered_set<const AudioSource*> live;
    for (auto& root : engine.scene().roots)
        CollectSources(*root, live);
    for (auto& root : engine.keptObjects().roots)
        CollectSources(*root, live);
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The live test comes first, so VolumeOf never reads a source that is gone. A result of 0
        // from lm_audio_volume also drops the voice.
        if (live.count(it->first) == 0 || lm_audio_volume(it->second, VolumeOf(*it->first)) == 0) {
            lm_audio_stop(it->second);
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
    if (musicSource_ != nullptr) {
        if (live.count(musicSource_) == 0) {
            lm_audio_stop(music_);
            music_ = 0;
            musicSource_ = nullptr;
            musicPath_.clear();
        } else {
            lm_audio_volume(music_, VolumeOf(*musicSource_));
        }
    }
}

} // namespace platform::web
