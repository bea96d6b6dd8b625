// The window's lines of text: each rendered once and then drawn from the
// cache, which holds a bounded number of pixels. Past the bound the lines
// unused longest go, even ones drawn earlier in the same frame; the line
// being drawn stays whatever it holds.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/sdl/DiskCache.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

const char* kQuietScene = R"({"game": {"startScene": "Q"},
  "scene": {"name": "Q", "index": 0, "objects": []}})";

class TextCache : public OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::open(kQuietScene, 320, 240);
        const auto path = findGameFont();
        ASSERT_TRUE(path) << missingFontMessage("it is not installed");
        font = std::make_unique<Font>(*path);
    }
    std::unique_ptr<Font> font;
};

constexpr Rgba kInk = 0x333333FF;

TEST_F(TextCache, LinesUnusedLongestGoPastTheBoundAndTheLineBeingDrawnStays) {
    // About 20 x 30 pixels a letter at 24 pixels: room for a few short words.
    TextRenderer text(game->renderer(), *font, 6000);
    const TextRenderer::Line* first = text.line("でんしゃ", 24, kInk, std::nullopt);
    ASSERT_NE(first, nullptr);
    const std::size_t one = std::size_t(first->width) * std::size_t(first->height);
    EXPECT_EQ(text.pixels(), one);
    ASSERT_NE(text.line("bus", 24, kInk, std::nullopt), nullptr);
    EXPECT_EQ(text.cachedLines(), 2u);
    text.line("でんしゃ", 24, kInk, std::nullopt);  // now the newer of the two
    EXPECT_EQ(text.rendered(), 2u);

    const TextRenderer::Line* large = text.line("しんかんせん", 96, kInk, 0xFFFFFFFF);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(std::size_t(large->width) * std::size_t(large->height), 6000u);
    EXPECT_EQ(text.cachedLines(), 1u) << "every other line made room, in the same frame";
    EXPECT_EQ(text.pixels(), std::size_t(large->width) * std::size_t(large->height));
    EXPECT_GT(text.takeReleased(), one);
    EXPECT_EQ(text.takeReleased(), 0u);

    text.endFrame();
    text.line("bus", 24, kInk, std::nullopt);
    EXPECT_EQ(text.cachedLines(), 1u) << "the large line was the oldest";
    EXPECT_LE(text.pixels(), 6000u);
    EXPECT_EQ(text.rendered(), 4u);
    EXPECT_EQ(text.lookups(), 5u);
}

TEST_F(TextCache, TheSameLineIsDrawnFromTheCacheAcrossFrames) {
    TextRenderer text(game->renderer(), *font);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_NE(text.line("えき", 30, kInk, std::nullopt), nullptr);
        text.endFrame();
    }
    EXPECT_EQ(text.rendered(), 1u);
    EXPECT_EQ(text.lookups(), 5u);
}

// The line's pixels as it is copied to the screen.
std::vector<Uint32> pixelsOf(SDL_Renderer* renderer, const TextRenderer::Line& line) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 0, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture, nullptr, &at);
    std::vector<Uint32> pixels(std::size_t(line.width) * std::size_t(line.height));
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(), line.width * 4);
    return pixels;
}

// The first frame's lines are kept on the disk and read back by the next
// start, looking the same; the lines of later frames are not kept.
TEST_F(TextCache, TheFirstFramesLinesAreReadBackByTheNextStart) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / ("text-cache-" + std::to_string(getpid()));
    fs::remove_all(folder);
    DiskCache disk(folder);
    std::vector<Uint32> plain, outlined;
    {
        TextRenderer first(game->renderer(), *font);
        first.keepFirstLinesIn(&disk);
        const TextRenderer::Line* a = first.line("でんしゃ", 24, kInk, std::nullopt);
        ASSERT_NE(a, nullptr);
        plain = pixelsOf(game->renderer(), *a);
        const TextRenderer::Line* b = first.line("えき", 40, kInk, 0xFFFFFFFF);
        ASSERT_NE(b, nullptr);
        outlined = pixelsOf(game->renderer(), *b);
        first.endFrame();
        ASSERT_NE(first.line("bus", 24, kInk, std::nullopt), nullptr);
        EXPECT_EQ(first.rendered(), 3u);
    }
    TextRenderer next(game->renderer(), *font);
    next.keepFirstLinesIn(&disk);
    const TextRenderer::Line* a = next.line("でんしゃ", 24, kInk, std::nullopt);
    const TextRenderer::Line* b = next.line("えき", 40, kInk, 0xFFFFFFFF);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(next.rendered(), 0u) << "both read back";
    EXPECT_EQ(pixelsOf(game->renderer(), *a), plain);
    EXPECT_EQ(pixelsOf(game->renderer(), *b), outlined);
    ASSERT_NE(next.line("bus", 24, kInk, std::nullopt), nullptr);
    EXPECT_EQ(next.rendered(), 1u) << "a later frame's line was not kept";
    // Another colour is another line.
    ASSERT_NE(next.line("でんしゃ", 24, 0xFF0000FF, std::nullopt), nullptr);
    EXPECT_EQ(next.rendered(), 2u);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
