#pragma once
// Lines of text as textures, rendered once per string, size, colour and
// outline and then drawn from the cache every frame. One font draws every
// language the game speaks.
//
// Sizes are rounded to a ladder of steps (every pixel up to 64, coarser
// above), and a line is drawn scaled from the nearest step: a label that
// grows and shrinks in an animation reuses a handful of textures instead of
// rendering a new one each frame.
#include "platform/sdl/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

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
    TextRenderer(SDL_Renderer* renderer, Font& font) : renderer_(renderer), font_(font) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;   // pixels, at `size`
        int height = 0;
        int size = 0;
        std::uint64_t lastUsed = 0;
    };
    // Nothing for an empty text or when SDL cannot render it.
    const Line* line(const std::string& text, int size, Rgba colour, std::optional<Rgba> outline);
    // Forgets lines unused for a while once there are many.
    void endFrame();

    std::size_t cachedLines() const { return lines_.size(); }
    std::uint64_t rendered() const { return rendered_; }  // lines ever rendered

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

    SDL_Renderer* renderer_;
    Font& font_;
    std::unordered_map<Key, Line, KeyHash> lines_;
    std::uint64_t frame_ = 1;
    std::uint64_t rendered_ = 0;
};

}  // namespace engine
