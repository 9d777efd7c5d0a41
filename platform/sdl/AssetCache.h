#pragma once
// Pictures, fonts and rendered texts for the SDL renderer, loaded on first use and kept while they are used: a
// picture or text not drawn for a while is released, so memory follows what is on screen.

#include "platform/Visuals.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace platform::sdl {

struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false; // every pixel fully opaque
};

class AssetCache {
public:
    AssetCache(SDL_Renderer* renderer, std::string assetsPath);
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // Whether a file exists under the assets folder (answers are remembered).
    bool Exists(const std::string& assetPath);
    // The asset file of a sprite: an asset path with its extension, or a resource path such as
    // "Images/Avatar/Face/Glasses/2" (first folder lower-cased, ".svg" or else ".png" added). Empty when none exists.
    std::string ResolveSprite(const std::string& sprite);
    // The picture as a texture; SVG pictures are drawn at the given size, PNG at their own. Empty after an error
    // line (written once per file).
    TextureRef Picture(const std::string& assetPath, int width, int height);
    // A text drawn in white (callers tint it), wrapped at wrapWidth pixels (0: only at its line ends) and aligned.
    TextureRef RenderedText(const std::string& text, int size, bool bold, bool strikethrough, int wrapWidth,
                            TextAlignment alignment);
    TTF_Font* Font(int size, bool bold, bool strikethrough);
    // A white quarter disc of the radius in a radius x radius texture, its round edge toward the top left and each
    // pixel as opaque as the share of it inside the circle (callers tint and mirror it). Kept while used.
    TextureRef Corner(int radius);
    bool hasFont() const { return !fontFile_.empty(); }

    // Ends a frame: what was not used for a while is released.
    void EndFrame();
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t textCount() const { return texts_.size(); }

private:
    struct Entry {
        TextureRef ref;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string assetsPath_;
    std::string fontFile_, boldFontFile_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, bool> exists_;
    std::unordered_map<std::string, std::string> resolved_;
    std::unordered_map<std::string, Entry> pictures_;
    std::unordered_map<std::string, bool> failed_;
    std::map<std::tuple<std::string, int, int, int, int>, Entry> texts_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::map<int, Entry> corners_;
};

// The font file of the game's texts (DejaVu Sans, which covers Greek): the folder in LARKMOOR_FONT_DIR, else the
// system's font folders. Empty when not found.
std::string FindFontFile(bool bold);

} // namespace platform::sdl
