// The window's lines of text: each rendered once and then drawn from the
// cache, which holds a bounded number of pixels. Past the bound the lines
// unused longest go, even ones drawn earlier in the same frame; the line
// being drawn stays whatever it holds.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextRenderer.h"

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

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
