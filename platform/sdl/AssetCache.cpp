/*
 * Loads pictures, renders texts and draws rounded corners as SDL textures, each on first request,
 * and hands out plain references while the cache keeps ownership. A request looks in its map first
 * and stamps the entry it finds with the current frame number; otherwise it builds the texture and
 * stores it. EndFrame advances that number and destroys entries whose stamp is too old, so it has
 * to run once per drawn frame, and a caller should ask for a reference anew each frame rather than
 * hold it. ResolveSprite turns a sprite name into the path that Picture takes.
 */
#include "platform/sdl/AssetCache.h"

#include "platform/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform::sdl {
namespace {

constexpr std::uint64_t PICTURE_KEEP_FRAMES = 600; // ten seconds at 60 frames a second
constexpr std::uint64_t TEXT_KEEP_FRAMES = 2;      // a line being typed makes a new text every frame
// Upper bound for requested picture sizes, corner radii and the wrap width of texts.
constexpr int MAX_TEXTURE_SIDE = 4096;
constexpr int CORNER_SAMPLES = 4; // per pixel side: 16 samples a pixel

// Exists and Picture both join the path onto the assets folder, so absolute paths, backslashes and
// two dots in a row are refused, even inside a name such as "a..b". A NUL would cut the name short
// once it is passed on as a C string.
bool SafeAssetPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos && path.find('\0') == std::string::npos;
}

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether every pixel of the picture is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    // Without an alpha mask the pixels carry no alpha of their own, so the scan is not needed.
    if (surface->format->Amask == 0)
        return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // When the pixels cannot be checked the answer is the cautious one: not opaque.
    if (argb == nullptr)
        return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are reached through the pitch, as a row may be longer in memory than its width
        // times four bytes.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

} // namespace

std::string FindFontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("LARKMOOR_FONT_DIR"); dir != nullptr && *dir != '\0')
        folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    // The first folder that has the file wins, so the environment variable overrides the system
    // folders. With the error code passed in, a folder that cannot be read counts as not having
    // the file instead of throwing.
    for (const auto& folder : folders) {
        std::error_code ec;
        std::filesystem::path file = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(file, ec))
            return file.string();
    }
    return {};
}

AssetCache::AssetCache(SDL_Renderer* renderer, std::string assetsPath)
    : renderer_(renderer), assetsPath_(std::move(assetsPath)) {
    fontFile_ = FindFontFile(false);
    boldFontFile_ = FindFontFile(true);
    if (fontFile_.empty())
        LogError("SDL: the font DejaVu Sans was not found; texts are not drawn [fonts-dejavu-core]");
    // Bold falls back to the regular file. There is no fallback the other way: Font gives up when
    // the regular file is missing, even if the bold one was found.
    if (boldFontFile_.empty())
        boldFontFile_ = fontFile_;
}

// The renderer must still exist here, because destroying it frees its textures as well. Likewise
// the fonts have to be closed before the text library is shut down.
AssetCache::~AssetCache() {
    for (auto& [key, entry] : pictures_)
        SDL_DestroyTexture(entry.ref.texture);
    for (auto& [key, entry] : texts_)
        SDL_DestroyTexture(entry.ref.texture);
    for (auto& [key, entry] : corners_)
        SDL_DestroyTexture(entry.ref.texture);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
}

bool AssetCache::Exists(const std::string& assetPath) {
    auto found = exists_.find(assetPath);
    if (found != exists_.end())
        return found->second;
    std::error_code ec;
    // A refused path or a file system error counts as "does not exist". The answer is stored
    // either way, so a file added later is not noticed by this cache.
    bool exists = SafeAssetPath(assetPath) && std::filesystem::is_regular_file(assetsPath_ + "/" + assetPath, ec);
    exists_.emplace(assetPath, exists);
    return exists;
}

std::string AssetCache::ResolveSprite(const std::string& sprite) {
    auto found = resolved_.find(sprite);
    if (found != resolved_.end())
        return found->second;
    std::string file;
    if ((EndsWith(sprite, ".svg") || EndsWith(sprite, ".png")) && Exists(sprite)) {
        file = sprite;
    } else {
        std::string path = sprite;
        std::size_t slash = path.find('/');
        // Lower-cases what stands before the first slash and leaves the rest as it is. Without a
        // slash the range is empty and nothing changes.
        std::transform(path.begin(), path.begin() + static_cast<long>(slash == std::string::npos ? 0 : slash),
                       path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The check for an empty result makes ".svg" win when both files exist.
        for (const char* extension : {".svg", ".png"})
            if (file.empty() && Exists(path + extension))
                file = path + extension;
        if (file.empty())
            LogWarning("SDL: no picture for the sprite [" + sprite + "]");
    }
    // An empty result is remembered too, so the warning above appears once per sprite.
    resolved_.emplace(sprite, file);
    return file;
}

TextureRef AssetCache::Picture(const std::string& assetPath, int width, int height) {
    const bool svg = EndsWith(assetPath, ".svg");
    width = std::clamp(width, 1, MAX_TEXTURE_SIDE);
    height = std::clamp(height, 1, MAX_TEXTURE_SIDE);
    // An SVG gets one texture per size, such as "a.svg@64x32" and "a.svg@128x64". Other pictures
    // have a single entry under their path, whatever size is asked for.
    const std::string key = svg ? assetPath + "@" + std::to_string(width) + "x" + std::to_string(height) : assetPath;
    if (auto found = pictures_.find(key); found != pictures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.ref;
    }
    // Failures are noted by path, not by key: after one failed size no new size of that file is
    // tried, though sizes already cached are still found above.
    if (failed_.count(assetPath) != 0 || !SafeAssetPath(assetPath))
        return {};
    const std::string file = assetsPath_ + "/" + assetPath;
    SDL_Surface* surface = nullptr;
    if (svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (surface == nullptr) {
        LogError("SDL: the picture could not be loaded [" + assetPath + "]: " + IMG_GetError());
        failed_.emplace(assetPath, true);
        return {};
    }
    // The size comes from the loaded surface, which for a PNG can differ from the requested one.
    // The surface is read here for its size and opacity, so it must be freed afterwards.
    TextureRef ref{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, IsOpaque(surface)};
    SDL_FreeSurface(surface);
    if (ref.texture == nullptr) {
        LogError("SDL: the picture could not become a texture [" + assetPath + "]: " + SDL_GetError());
        failed_.emplace(assetPath, true);
        return {};
    }
    SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
    // A picture drawn larger or smaller than it was rasterised (a giggle, a pan's scale) is filtered, not blocky.
    SDL_SetTextureScaleMode(ref.texture, SDL_ScaleModeLinear);
    pictures_.emplace(key, Entry{ref, frame_});
    return ref;
}

// Fonts stay open until the cache is destroyed; EndFrame does not release them. The size is
// clamped before the key is made, so sizes 2 and 4 share one font.
TTF_Font* AssetCache::Font(int size, bool bold, bool strikethrough) {
    if (fontFile_.empty())
        return nullptr;
    size = std::clamp(size, 4, 400);
    auto key = std::make_tuple(size, bold, strikethrough);
    if (auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFontFile_ : fontFile_).c_str(), size);
    if (font == nullptr) {
        LogError(std::string("SDL: the font could not be opened: ") + TTF_GetError());
        // Clearing the path makes later calls return at once and hasFont() report false, so the
        // error is logged once.
        fontFile_.clear();
        return nullptr;
    }
    TTF_SetFontStyle(font, strikethrough ? TTF_STYLE_STRIKETHROUGH : TTF_STYLE_NORMAL);
    fonts_.emplace(key, font);
    return font;
}

TextureRef AssetCache::RenderedText(const std::string& text, int size, bool bold, bool strikethrough, int wrapWidth,
                                    TextAlignment alignment) {
    if (text.empty())
        return {};
    wrapWidth = std::clamp(wrapWidth, 0, MAX_TEXTURE_SIDE);
    // Packs both flags into one number for the key: bold 1, strikethrough 2, both 3.
    int style = (bold ? 1 : 0) | (strikethrough ? 2 : 0);
    auto key = std::make_tuple(text, size, style, wrapWidth, static_cast<int>(alignment));
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.ref;
    }
    TTF_Font* font = Font(size, bold, strikethrough);
    if (font == nullptr)
        return {};
    // The alignment is a setting of the font object, which texts of different alignment share, so
    // it is set before each rendering.
    TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth); // 0: at line ends
    if (surface == nullptr)
        return {};
    TextureRef ref{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (ref.texture == nullptr)
        return {};
    SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
    texts_.emplace(key, Entry{ref, frame_});
    return ref;
}

TextureRef AssetCache::Corner(int radius) {
    radius = std::clamp(radius, 1, MAX_TEXTURE_SIDE);
    if (auto found = corners_.find(radius); found != corners_.end()) {
        found->second.lastUsed = frame_;
        return found->second.ref;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return {};
    SDL_LockSurface(surface);
    // The circle's centre is the square's bottom-right corner.
    const double r = radius, step = 1.0 / CORNER_SAMPLES;
    for (int y = 0; y < radius; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < CORNER_SAMPLES; ++sy)
                for (int sx = 0; sx < CORNER_SAMPLES; ++sx) {
                    // Distance from the sample's middle to the circle's centre at (r, r). With
                    // radius 1 the offsets are 0.875, 0.625, 0.375 and 0.125, and 13 of the 16
                    // samples fall inside.
                    const double dx = r - (x + (sx + 0.5) * step), dy = r - (y + (sy + 0.5) * step);
                    if (dx * dx + dy * dy <= r * r)
                        ++inside;
                }
            // The multiplication comes before the integer division to keep the precision: 13 of 16
            // samples give 3315 / 16 = 207.
            const auto alpha = static_cast<Uint32>(inside * 255 / (CORNER_SAMPLES * CORNER_SAMPLES));
            // The colour stays white even where alpha is 0, so tinting acts alike on all pixels
            // and alpha alone shapes the edge.
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(surface);
    TextureRef ref{SDL_CreateTextureFromSurface(renderer_, surface), radius, radius};
    SDL_FreeSurface(surface);
    if (ref.texture == nullptr)
        return {};
    corners_.emplace(radius, Entry{ref, frame_});
    return ref;
}

void AssetCache::EndFrame() {
    ++frame_;
    // Pictures and corners are swept on every 30th frame, so they can outlive their limit a
    // little: one last used in frame 100 is too old from 701 on and goes at 720.
    if (frame_ % 30 == 0) {
        for (auto it = corners_.begin(); it != corners_.end();) {
            if (frame_ - it->second.lastUsed > PICTURE_KEEP_FRAMES) {
                SDL_DestroyTexture(it->second.ref.texture);
                it = corners_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            if (frame_ - it->second.lastUsed > PICTURE_KEEP_FRAMES) {
                SDL_DestroyTexture(it->second.ref.texture);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Texts are swept each frame. One last used in frame 10 has age 2 when the counter reaches 12
    // and stays; at 13 it is destroyed. Erasing returns the next iterator, so the loop advances by
    // itself only when it keeps an entry.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > TEXT_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.ref.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::sdl
