#pragma once
// Lines of text as textures, rendered once per string, size, colour and
// outline and then drawn from the cache every frame. One font draws every
// language the game speaks.
//
// Sizes are rounded to a ladder of steps (every pixel up to 64, coarser
// above), and a line is drawn scaled from the nearest step: a label that
// grows and shrinks in an animation reuses a handful of textures instead of
// rendering a new one each frame.
//
// The cache is bounded by the pixels its lines hold as well as by their
// number: a title drawn large holds as much as a hundred buttons' words.
// Past the bound the lines unused longest go, never the one being drawn.
#include "platform/sdl/OldestFirst.h"
#include "platform/sdl/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class DiskCache;

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The size a line is rendered at, for a wanted size in pixels.
int textSizeStep(float pixels);

// One font file, open at the size last asked for.
class Font {
public:
    // Throws FontError when the file cannot be opened or draws no Japanese.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* at(int pixels);
    // Every character of the UTF-8 text has a glyph (no empty boxes).
    bool covers(const std::string& utf8) const;
    // The first character that has none, as U+XXXX, or nothing.
    std::optional<std::string> firstMissing(const std::string& utf8) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
};

// Code points of a UTF-8 text; malformed bytes read as U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, Font& font) : TextRenderer(renderer, font, kDefaultPixelBound) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;   // pixels, at `size`
        int height = 0;
        int size = 0;
        std::uint64_t lastUsed = 0;   // frame
        std::uint64_t lastTouch = 0;  // order of use, across frames and within one
    };
    // 1 MiB of 4-byte pixels: a ride's labels and buttons hold under 0.4.
    static constexpr std::size_t kDefaultPixelBound = std::size_t(1) << 18;

    TextRenderer(SDL_Renderer* renderer, Font& font, std::size_t pixelBound)
        : renderer_(renderer), font_(font), pixelBound_(pixelBound) {}
    // The lines of the first frame are kept in the disk cache given and read
    // back from it by the starts after: the start shows them without
    // rendering them. Later lines come a few at a time and are rendered.
    void keepFirstLinesIn(DiskCache* disk);
    // Nothing for an empty text or when SDL cannot render it.
    const Line* line(const std::string& text, int size, Rgba colour, std::optional<Rgba> outline);
    // Forgets lines unused for a while once there are many.
    void endFrame();
    // Between these, the lines touched stay, past the bound if need be: a
    // frame holding copies of its lines to draw later needs them all.
    void holdFromNow();
    void letGo();

    std::size_t cachedLines() const { return lines_.size(); }
    std::size_t pixels() const { return pixels_; }
    std::uint64_t rendered() const { return rendered_; }  // lines ever rendered
    std::uint64_t lookups() const { return lookups_; }    // lines asked for, found or not
    // Pixels let go since the last call: freed memory worth handing back.
    std::size_t takeReleased() { return std::exchange(released_, 0); }

private:
    struct Key {
        std::string text;
        int size;
        Rgba colour;
        Rgba outline;
        bool outlined;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    SDL_Texture* render(const Key& key, int& width, int& height);
    std::uint64_t diskKey(const Key& key) const;
    SDL_Texture* readBack(std::uint64_t diskKey, int& width, int& height);
    void keepOnDisk(std::uint64_t diskKey, SDL_Surface& drawn);
    using Lines = std::unordered_map<Key, Line, KeyHash>;
    Lines::iterator forget(Lines::iterator line);
    // Down to the bound, keeping `drawing` whatever it holds.
    void trim(const Line* drawing);

    SDL_Renderer* renderer_;
    Font& font_;
    std::size_t pixelBound_;
    DiskCache* disk_ = nullptr;
    std::uint64_t fontPrint_ = 0;  // the font's file and the libraries that render it
    Lines lines_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    TouchClock touches_;
    std::uint64_t rendered_ = 0;
    std::uint64_t lookups_ = 0;
    std::size_t released_ = 0;
};

}  // namespace engine
