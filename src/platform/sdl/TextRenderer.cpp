/*
 * Draws lines of text as textures and keeps them for reuse, so a line is rendered again only after
 * it has been dropped. A request looks in the line cache first; on a miss the texture comes from
 * the disk during the first frame, or else from the font. One font handle serves all sizes, so its
 * size and outline are shared state set before each rendering. Two limits bound the cache: total
 * pixels, checked whenever a line is added, and the number of lines, checked at the end of a
 * frame.
 */
#include "platform/sdl/TextRenderer.h"

#include "platform/sdl/DiskCache.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/OldestFirst.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

namespace {

// Opening the font checks these: a Latin letter, kana and a kanji.
constexpr char32_t kProbeCharacters[] = {U'A', U'あ', U'ア', U'電'};
// Past this many lines the oldest unused ones go.
constexpr std::size_t kMaxLines = 512;
constexpr std::uint64_t kKeepFrames = 120;
constexpr int kLargestSize = 512;

// Characters that leave no mark, so a font without a glyph for them still covers the text.
bool invisible(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t' || c == 0x200B || c == 0xFE0F; }

}  // namespace

int textSizeStep(float pixels) {
    // Written as a negation so that NaN also ends up at 1.
    if (!(pixels > 1)) return 1;
    if (pixels <= 64) return int(std::lround(pixels));
    if (pixels <= 128) return std::min(128, int(std::lround(pixels / 4)) * 4);
    return std::min(kLargestSize, int(std::lround(pixels / 8)) * 8);
}

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A byte that cannot start a character, or a sequence cut off by the end of the string,
        // becomes one U+FFFD and decoding resumes at the next byte.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each following byte adds six. E3 81 82 gives 3,
        // then 0xC1, then 0x3042, which is あ.
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool sound = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) sound = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(sound ? c : 0xFFFD);
        // After a broken sequence only the lead is skipped, so a valid character starting among
        // the next bytes is still found.
        i += sound ? length : 1;
    }
    return out;
}

// ---- the font ----

Font::Font(const std::string& path) : path_(path) {
    if (TTF_Init() != 0) throw FontError(std::string("SDL2_ttf could not start: ") + TTF_GetError());
    font_ = TTF_OpenFont(path.c_str(), 32);
    // The destructor does not run when a constructor throws, so both failures below undo TTF_Init
    // themselves. The error text is copied before TTF_Quit.
    if (!font_) {
        const std::string why = TTF_GetError();
        TTF_Quit();
        throw FontError(missingFontMessage("cannot open " + path + " (" + why + ")"));
    }
    size_ = 32;
    for (char32_t c : kProbeCharacters) {
        if (!TTF_GlyphIsProvided32(font_, Uint32(c))) {
            TTF_CloseFont(font_);
            TTF_Quit();
            throw FontError(missingFontMessage(path + " cannot draw Japanese"));
        }
    }
}

Font::~Font() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

TTF_Font* Font::at(int pixels) {
    // size_ changes only on success, so after a failure the font stays at its old size and the
    // next call tries again.
    if (pixels != size_ && TTF_SetFontSize(font_, pixels) == 0) size_ = pixels;
    return font_;
}

std::optional<std::string> Font::firstMissing(const std::string& utf8) const {
    for (char32_t c : decodeUtf8(utf8)) {
        if (invisible(c) || TTF_GlyphIsProvided32(font_, Uint32(c))) continue;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
        return std::string(name);
    }
    return std::nullopt;
}

bool Font::covers(const std::string& utf8) const { return !firstMissing(utf8); }

// ---- lines ----

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // Mixes in each part by multiplying and then xoring, so equal values in different fields do
    // not cancel out. The outlined flag tells no outline from an outline of colour 0.
    for (std::uint64_t part : {std::uint64_t(k.size), std::uint64_t(k.colour), std::uint64_t(k.outline),
                               std::uint64_t(k.outlined)})
        h = h * 1099511628211ull ^ std::hash<std::uint64_t>{}(part);
    return h;
}

// Must run while the renderer still exists, since destroying an SDL renderer destroys its textures
// too.
TextRenderer::~TextRenderer() {
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
}

namespace {

SDL_Color sdlColour(Rgba c) { return {red(c), green(c), blue(c), alpha(c)}; }

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// Returns null on failure. The caller owns the texture, and width and height are set only on
// success. The disk is used only while frame_ is 1; lines first needed later are neither looked up
// nor stored there.
SDL_Texture* TextRenderer::render(const Key& key, int& width, int& height) {
    const bool firstFrame = disk_ && frame_ == 1;
    const std::uint64_t kept = firstFrame ? diskKey(key) : 0;
    if (firstFrame) {
        if (SDL_Texture* texture = readBack(kept, width, height)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            return texture;
        }
    }
    TTF_Font* font = font_.at(key.size);
    TTF_SetFontOutline(font, 0);
    Surface fill(TTF_RenderUTF8_Blended(font, key.text.c_str(), sdlColour(key.colour)));
    if (!fill) return nullptr;
    Surface drawn;
    if (key.outlined) {
        // The outline is the same line rendered fatter, with the letters laid over it.
        const int thickness = std::max(1, int(std::lround(key.size / 14.0)));
        TTF_SetFontOutline(font, thickness);
        drawn.reset(TTF_RenderUTF8_Blended(font, key.text.c_str(), sdlColour(key.outline)));
        TTF_SetFontOutline(font, 0);
        if (drawn) {
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            // The outlined surface is larger by the thickness on every side, so the letters are
            // shifted by that much to sit in its middle. At size 32 the thickness is 32 / 14 =
            // 2.29, rounded to 2.
            SDL_Rect at{thickness, thickness, fill->w, fill->h};
            SDL_BlitSurface(fill.get(), nullptr, drawn.get(), &at);
        }
    }
    if (!drawn) drawn = std::move(fill);
    if (firstFrame) keepOnDisk(kept, *drawn);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, drawn.get());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    width = drawn->w;
    height = drawn->h;
    ++rendered_;
    return texture;
}

// What decides a line's pixels besides its key: the font's file (a new
// version of it is another file) and the versions of what renders it.
void TextRenderer::keepFirstLinesIn(DiskCache* disk) {
    disk_ = disk;
    if (!disk_) return;
    struct stat file {};
    stat(font_.path().c_str(), &file);
    SDL_version ttf{};
    SDL_TTF_VERSION(&ttf);
    int freetype[3] = {}, harfbuzz[3] = {};
    TTF_GetFreeTypeVersion(&freetype[0], &freetype[1], &freetype[2]);
    TTF_GetHarfBuzzVersion(&harfbuzz[0], &harfbuzz[1], &harfbuzz[2]);
    Fingerprint print;
    print.add(std::string_view("text line")).add(std::string_view(font_.path()));
    for (std::int64_t part : {std::int64_t(file.st_size), std::int64_t(file.st_mtim.tv_sec), std::int64_t(file.st_mtim.tv_nsec),
                              std::int64_t(ttf.major), std::int64_t(ttf.minor), std::int64_t(ttf.patch)})
        print.add(std::uint64_t(part));
    for (int part : {freetype[0], freetype[1], freetype[2], harfbuzz[0], harfbuzz[1], harfbuzz[2]})
        print.add(std::uint64_t(std::uint32_t(part)));
    // Worked out once here, and the start of every disk key, so a changed font file or library
    // version leads to other keys and old entries are no longer matched.
    fontPrint_ = print.value();
}

std::uint64_t TextRenderer::diskKey(const Key& key) const {
    return Fingerprint()
        .add(fontPrint_)
        .add(std::string_view(key.text))
        .add(std::uint64_t(std::uint32_t(key.size)))
        .add(std::uint64_t(key.colour))
        .add(std::uint64_t(key.outline))
        .add(std::uint64_t(key.outlined))
        .value();
}

namespace {

// A line on the disk: its width and height, then its pixels row by row.
struct KeptLineSize {
    std::uint32_t width = 0, height = 0;
};

}  // namespace

SDL_Texture* TextRenderer::readBack(std::uint64_t diskKey, int& width, int& height) {
    const std::optional<std::vector<std::byte>> kept = disk_->read(diskKey);
    KeptLineSize size;
    if (!kept || kept->size() < sizeof size) return nullptr;
    std::memcpy(&size, kept->data(), sizeof size);
    // The length must match exactly before SDL reads the pixels: a 100 by 20 line takes 8 + 100 *
    // 20 * 4 = 8008 bytes. Anything else counts as not found, and the line is rendered instead.
    if (size.width == 0 || size.height == 0 || size.width > 1u << 15 || size.height > 1u << 15 ||
        kept->size() != sizeof size + std::size_t(size.width) * size.height * 4)
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, int(size.width), int(size.height));
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, kept->data() + sizeof size, int(size.width) * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    width = int(size.width);
    height = int(size.height);
    return texture;
}

void TextRenderer::keepOnDisk(std::uint64_t diskKey, SDL_Surface& drawn) {
    // readBack creates its textures in this one format, so a surface in another is not stored.
    if (drawn.format->format != SDL_PIXELFORMAT_ARGB8888 || drawn.w <= 0 || drawn.h <= 0) return;
    const KeptLineSize size{std::uint32_t(drawn.w), std::uint32_t(drawn.h)};
    const std::size_t row = std::size_t(drawn.w) * 4;
    std::vector<std::byte> bytes(sizeof size + row * std::size_t(drawn.h));
    std::memcpy(bytes.data(), &size, sizeof size);
    if (SDL_LockSurface(&drawn) != 0) return;
    // Copied row by row because a surface's pitch may include padding, which the stored form
    // leaves out.
    for (int y = 0; y < drawn.h; ++y)
        std::memcpy(bytes.data() + sizeof size + row * std::size_t(y),
                    static_cast<const std::byte*>(drawn.pixels) + std::size_t(drawn.pitch) * std::size_t(y), row);
    SDL_UnlockSurface(&drawn);
    disk_->write(diskKey, bytes);
}

// The returned line belongs to the cache and lasts until it is forgotten, by a later call, letGo
// or endFrame. A failed rendering is not remembered, so the next request tries again.
const TextRenderer::Line* TextRenderer::line(const std::string& text, int size, Rgba colour,
                                             std::optional<Rgba> outline) {
    if (text.empty() || size <= 0) return nullptr;
    lookups_++;
    Key key{text, size, colour, outline.value_or(0), outline.has_value()};
    auto found = lines_.find(key);
    if (found == lines_.end()) {
        Line line;
        line.size = size;
        line.texture = render(key, line.width, line.height);
        if (!line.texture) return nullptr;
        found = lines_.emplace(std::move(key), line).first;
        pixels_ += std::size_t(line.width) * std::size_t(line.height);
        // The new line has not been touched yet, so it is passed by address to keep it from being
        // dropped before it is drawn.
        trim(&found->second);
    }
    found->second.lastUsed = frame_;
    found->second.lastTouch = touches_.touch();
    return &found->second;
}

// Keeps the pixel total in step with the cache, so lines must be removed through here. Returns the
// next line, which lets endFrame carry on its loop.
TextRenderer::Lines::iterator TextRenderer::forget(Lines::iterator line) {
    const std::size_t held = std::size_t(line->second.width) * std::size_t(line->second.height);
    pixels_ -= held;
    released_ += held;
    SDL_DestroyTexture(line->second.texture);
    return lines_.erase(line);
}

// Drops lines while the pixel total is over the bound, passing over the one being drawn and those
// held; the total can therefore stay above the bound while lines are held.
void TextRenderer::trim(const Line* drawing) {
    forgetOldestWhile(
        lines_, [this, drawing](const Line& l) { return &l == drawing || touches_.held(l.lastTouch); },
        [this] { return pixels_ > pixelBound_; }, [this](Lines::iterator oldest) { forget(oldest); });
}

void TextRenderer::holdFromNow() { touches_.holdFromNow(); }

void TextRenderer::letGo() {
    touches_.letGo();
    // Lines held until now may have kept the total over the bound, so it is checked again.
    trim(nullptr);
}

void TextRenderer::endFrame() {
    ++frame_;
    if (lines_.size() <= kMaxLines) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used in frame 10 goes once frame_ reaches 131. Recently used lines stay even
        // if there are more than kMaxLines.
        if (it->second.lastUsed + kKeepFrames < frame_) it = forget(it);
        else ++it;
    }
}

}  // namespace engine
