// The shipped sounds are what the game can play: the theme a stereo piece of minutes that the mixer streams, every
// effect and voice a clip the mixer loads, all OGG Vorbis (read from each file's identification header).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr double MIN_THEME_SECONDS = 120;

struct VorbisInfo {
    bool found = false;
    int channels = 0;
    long rate = 0;
};

// The identification header of the first logical stream: "\x01vorbis", version (4 bytes), channels (1), rate (4).
VorbisInfo ReadVorbisInfo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    VorbisInfo info;
    const std::size_t at = head.rfind("OggS", 0) == 0 ? head.find("\x01vorbis") : std::string::npos;
    if (at == std::string::npos || at + 16 > head.size())
        return info;
    info.found = true;
    info.channels = static_cast<unsigned char>(head[at + 11]);
    for (int i = 3; i >= 0; --i)
        info.rate = info.rate * 256 + static_cast<unsigned char>(head[at + 12 + static_cast<std::size_t>(i)]);
    return info;
}

class AudioAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const std::filesystem::path audio = std::filesystem::path(LARKMOOR_SOURCE_DIR) / "assets" / "audio";
};

TEST_F(AudioAssetsTest, TheThemeIsAStereoPieceOfMinutesThatTheMixerStreams) {
    const std::filesystem::path theme = audio / "music" / "main_theme.ogg";
    const VorbisInfo info = ReadVorbisInfo(theme);
    ASSERT_TRUE(info.found) << theme;
    EXPECT_EQ(info.channels, 2);
    EXPECT_GE(info.rate, 22050);
    Mix_Music* music = Mix_LoadMUS(theme.string().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_GE(Mix_MusicDuration(music), MIN_THEME_SECONDS);
    Mix_FreeMusic(music);
}

TEST_F(AudioAssetsTest, EveryEffectAndVoiceIsAClipTheMixerLoads) {
    int clips = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(audio)) {
        if (entry.path().extension() != ".ogg" || entry.path().parent_path().filename() == "music")
            continue;
        SCOPED_TRACE(entry.path().string());
        const VorbisInfo info = ReadVorbisInfo(entry.path());
        ASSERT_TRUE(info.found);
        EXPECT_EQ(info.channels, 1);
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
        ++clips;
    }
    // Five effects, and thirteen voice clips in each of four languages.
    EXPECT_EQ(clips, 5 + 13 * 4);
}

} // namespace
