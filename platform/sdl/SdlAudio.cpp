/*
 * Plays the engine's audio sources through SDL_mixer. Open installs a callback in
 * AudioSource::backend that passes starts and stops to OnSource, which sends a source's own
 * looping clip to the single music stream and other clips to mixer channels. Update then walks the
 * live objects to adjust volumes and drop what has ended or gone. The callback holds a raw pointer
 * to the player, so the destructor removes it before it frees anything.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/Log.h"

#include <algorithm>
#include <unordered_set>

namespace platform::sdl {
namespace {

constexpr int CHANNELS = 16;

// Maps 0 to 1 onto the mixer's 0 to 128 and drops the fraction: 0.3 gives 38.
int MixerVolume(const AudioSource& source) {
    if (source.mute)
        return 0;
    return static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

bool SafeAssetPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

// Inactive objects count too, so hiding an object does not by itself stop its sound in Update.
void CollectSources(const GameObject& object, std::unordered_set<const AudioSource*>& into) {
    if (object.audioSource() != nullptr)
        into.insert(object.audioSource());
    for (auto& child : object.children())
        CollectSources(*child, into);
}

} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::Open(std::string assetsPath) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("Audio: no sound device, the game goes on without sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("Audio: no sound device, the game goes on without sound: ") + Mix_GetError());
        // Undoes the earlier steps in reverse, so a failed Open leaves the audio subsystem as it
        // found it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    std::unique_ptr<AudioPlayer> player(new AudioPlayer(std::move(assetsPath)));
    AudioPlayer* raw = player.get();
    AudioSource::backend = [raw](AudioSource& source, const AudioClip& clip, bool start) {
        raw->OnSource(source, clip, start);
    };
    return player;
}

AudioPlayer::AudioPlayer(std::string assetsPath) : assetsPath_(std::move(assetsPath)) {}

AudioPlayer::~AudioPlayer() {
    AudioSource::backend = nullptr;
    // Playback stops before the music and clips are freed, and the device closes after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr)
        Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& path) {
    if (auto found = chunks_.find(path); found != chunks_.end())
        return found->second;
    Mix_Chunk* chunk = SafeAssetPath(path) ? Mix_LoadWAV((assetsPath_ + "/" + path).c_str()) : nullptr;
    if (chunk == nullptr)
        LogWarning("Audio: the clip could not be loaded [" + path + "]: " + Mix_GetError());
    chunks_.emplace(path, chunk); // a failed clip is not tried again
    return chunk;
}

void AudioPlayer::OnSource(AudioSource& source, const AudioClip& clip, bool start) {
    // Compared by address, so a one-shot of the same file still counts as a one-shot.
    const bool own = &clip == &source.clip; // Play and Stop; a one-shot brings its own clip
    if (!start) {
        // Only the source that owns the music may stop it; another source's stop leaves it
        // playing.
        if (musicSource_ == &source) {
            Mix_HaltMusic();
            musicSource_ = nullptr;
        }
        if (auto found = channels_.find(&source); found != channels_.end()) {
            Mix_HaltChannel(found->second);
            channels_.erase(found);
        }
        return;
    }
    if (own && source.loop) {
        // The loaded music is kept by path, so restarting the same piece skips the load. A failed
        // path is remembered as well and not tried again while it stays the current one.
        if (musicPath_ != clip.path) {
            if (music_ != nullptr)
                Mix_FreeMusic(music_);
            music_ = SafeAssetPath(clip.path) ? Mix_LoadMUS((assetsPath_ + "/" + clip.path).c_str()) : nullptr;
            musicPath_ = clip.path;
            if (music_ == nullptr)
                LogWarning("Audio: the music could not be loaded [" + clip.path + "]: " + Mix_GetError());
        }
        if (music_ != nullptr && Mix_PlayMusic(music_, -1) == 0) {
            Mix_VolumeMusic(MixerVolume(source));
            musicSource_ = &source;
        }
        return;
    }
    Mix_Chunk* chunk = Chunk(clip.path);
    if (chunk == nullptr)
        return;
    if (own) {
        // A new clip on a source replaces the one it was playing.
        if (auto found = channels_.find(&source); found != channels_.end()) {
            Mix_HaltChannel(found->second);
            channels_.erase(found);
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0)
        return; // every channel busy: the clip is skipped
    // A channel keeps the volume of its previous clip, so it is set for each new one.
    Mix_Volume(channel, MixerVolume(source));
    // One-shots are not recorded, so they keep their starting volume and play on after their
    // source stops.
    if (own)
        channels_[&source] = channel;
}

void AudioPlayer::Update(Engine& engine) {
    std::unordered_set<const AudioSource*> live;
    for (auto& root : engine.scene().roots)
        CollectSources(*root, live);
    for (auto& root : engine.keptObjects().roots)
        CollectSources(*root, live);
    for (auto it = channels_.begin(); it != channels_.end();) {
        // Being alive is checked first: a source that is gone must not be read for its volume
        // below.
        if (live.count(it->first) == 0 || Mix_Playing(it->second) == 0) {
            Mix_HaltChannel(it->second);
            it = channels_.erase(it);
            continue;
        }
        Mix_Volume(it->second, MixerVolume(*it->first));
        ++it;
    }
    if (musicSource_ != nullptr) {
        if (live.count(musicSource_) == 0) {
            Mix_HaltMusic();
            musicSource_ = nullptr;
        } else {
            Mix_VolumeMusic(MixerVolume(*musicSource_));
        }
    }
}

} // namespace platform::sdl
