// Painted pictures kept between runs: a run after the first reads its tiles
// back instead of painting them, and its screen is byte for byte the
// painted one's; a changed picture paints afresh, damaged entries are
// painted again, and with the cache off every tile is painted as before.
// Tiles painted ahead (as the build ships them) read the same way on a
// first start, under the same checks.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/SceneRenderer.h"

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A landscape wider than a tile, a small picture nested in another, and a
// sign mirrored: tiles of every kind the cache keeps.
std::string sceneWithHills(const char* hillColour, const char* dotColour) {
    return std::string(R"({"game": {"startScene": "P"},
  "pictures": {
    "hills": {"shapes": [{"rect": [-40, -10, 80, 8], "fill": "#336699"},
                         {"ellipse": [0, -2, 30, 4], "fill": ")") + hillColour + R"(", "outline": "#224411", "width": 0.2}]},
    "dot":   {"shapes": [{"circle": [0, 0, 1], "fill": ")" + dotColour + R"("}]},
    "sign":  {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#FFFFFF80"}, {"picture": "dot", "at": [0.5, 0], "scale": 0.6}]}
  },
  "scene": {"name": "P", "index": 0, "objects": [
    {"name": "Hills", "position": [0, 0, 20], "components": [{"type": "Sprite", "picture": "hills"}]},
    {"name": "Sign", "position": [3, 2, 10], "components": [{"type": "Sprite", "picture": "sign"}]},
    {"name": "Mirrored", "position": [-3, 2, 10], "scale": [-1, 1, 1], "components": [{"type": "Sprite", "picture": "sign"}]}
  ]}})";
}

class PictureDiskCache : public OffscreenFrame {
protected:
    PictureDiskCache() {
        cacheFolder = fs::path(testing::TempDir()) / ("picture-cache-" + std::to_string(getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cacheFolder);
        aheadFolder = cacheFolder.string() + "-ahead";
        fs::remove_all(aheadFolder);
    }
    ~PictureDiskCache() override {
        game.reset();
        fs::remove_all(cacheFolder);
        fs::remove_all(aheadFolder);
    }

    // The pictures of a first frame painted ahead, as the build does: a run
    // keeping what it paints in the folder they are shipped in.
    void paintAhead(const std::string& document) {
        const fs::path own = cacheFolder;
        cacheFolder = aheadFolder;
        run(document);
        game.reset();  // what waits for the disk is written as the game closes
        cacheFolder = own;
    }
    std::size_t tilesHeld(const fs::path& folder) {
        std::size_t tiles = 0;
        std::error_code missing;
        for (fs::directory_iterator it(folder, missing), end; !missing && it != end; it.increment(missing))
            tiles += it->file_size() > 4096 ? 1 : 0;
        return tiles;
    }

    // One run: the game opened on the scene, a frame drawn and read back.
    // With `ahead`, the pictures painted ahead there are read where the cache misses.
    std::vector<Uint32> run(const std::string& document, bool cacheOn = true, const fs::path& ahead = {}) {
        DesktopOptions options;
        options.width = 640;
        options.height = 360;
        if (cacheOn) options.cache = cacheFolder.string();
        else options.noCache = true;
        options.paintedAhead = ahead.string();
        open(document, options);
        render();
        return pixels;
    }
    const PictureTextures& pictures() { return game->sceneRenderer().pictures(); }

    fs::path cacheFolder;
    fs::path aheadFolder;
};

TEST_F(PictureDiskCache, ALaterRunReadsTheTilesBackAndDrawsTheSamePixels) {
    const std::string scene = sceneWithHills("#55AA33", "#CC2222");
    const std::vector<Uint32> painted = run(scene, false);
    EXPECT_EQ(pictures().readBack(), 0u);
    EXPECT_FALSE(fs::exists(cacheFolder));  // off: nothing kept

    EXPECT_EQ(run(scene), painted);  // the first run with the cache paints, and keeps what it paints
    const std::uint64_t tiles = pictures().painted();
    EXPECT_GT(tiles, 3u);
    EXPECT_EQ(pictures().readBack(), 0u);

    EXPECT_EQ(run(scene), painted);
    EXPECT_EQ(pictures().painted(), tiles);
    EXPECT_EQ(pictures().readBack(), tiles);  // every one of them read, none painted
    EXPECT_EQ(pictures().drawn(), 0u);        // nor any picture's shapes recorded
    EXPECT_EQ(pictures().recordedAgain(), 0u);
}

TEST_F(PictureDiskCache, TilesMissingFromTheCacheArePaintedFromShapesRecordedThen) {
    const std::string scene = sceneWithHills("#55AA33", "#CC2222");
    const std::vector<Uint32> painted = run(scene);
    game.reset();
    // The tiles go; how the pictures fall into layers (a few bytes each) stays.
    int removed = 0;
    for (const auto& file : fs::directory_iterator(cacheFolder))
        if (file.file_size() > 4096) removed += int(fs::remove(file.path()));
    ASSERT_GT(removed, 3);
    EXPECT_EQ(run(scene), painted);
    EXPECT_EQ(pictures().readBack(), 0u);
    EXPECT_EQ(pictures().drawn(), 0u);
    EXPECT_GT(pictures().recordedAgain(), 0u);
}

TEST_F(PictureDiskCache, AChangedPictureIsPaintedAfresh) {
    run(sceneWithHills("#55AA33", "#CC2222"));
    // The nested picture changes: only the pictures that hold it miss.
    const std::string dotChanged = sceneWithHills("#55AA33", "#22CC22");
    const std::vector<Uint32> withCache = run(dotChanged);
    const std::uint64_t readBack = pictures().readBack();
    EXPECT_GT(readBack, 0u);
    EXPECT_LT(readBack, pictures().painted());
    EXPECT_EQ(withCache, run(dotChanged, false));
    // So does the landscape's colour: its new pixels, not the kept ones.
    const std::string hillsChanged = sceneWithHills("#AA5533", "#22CC22");
    const std::vector<Uint32> hills = run(hillsChanged);
    EXPECT_EQ(hills, run(hillsChanged, false));
    EXPECT_NE(hills, withCache);
}

TEST_F(PictureDiskCache, DamagedEntriesArePaintedAgain) {
    const std::string scene = sceneWithHills("#55AA33", "#CC2222");
    const std::vector<Uint32> painted = run(scene);
    game.reset();  // what waits for the disk is written as the game closes
    int damaged = 0;
    for (const auto& file : fs::directory_iterator(cacheFolder)) {
        std::string bytes;
        {
            std::ifstream in(file.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Every other entry cut short, the rest with a pixel changed.
        if (damaged++ % 2 == 0) bytes.resize(bytes.size() / 2);
        else bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x55);
        std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    ASSERT_GT(damaged, 3);
    EXPECT_EQ(run(scene), painted);
    EXPECT_EQ(pictures().readBack(), 0u);
    EXPECT_EQ(run(scene), painted);  // painted again and kept again
    EXPECT_EQ(pictures().readBack(), pictures().painted());
}

TEST_F(PictureDiskCache, AFirstStartReadsTheTilesPaintedAheadAndDrawsTheSamePixels) {
    const std::string scene = sceneWithHills("#55AA33", "#CC2222");
    const std::vector<Uint32> painted = run(scene, false);
    paintAhead(scene);
    const std::size_t shipped = tilesHeld(aheadFolder);
    ASSERT_GT(shipped, 3u);

    EXPECT_EQ(run(scene, true, aheadFolder), painted);
    EXPECT_EQ(pictures().readBack(), pictures().painted());
    EXPECT_EQ(pictures().readBack(), shipped);
    EXPECT_EQ(pictures().drawn(), 0u);  // how the pictures fall into layers came with them
    game.reset();
    EXPECT_EQ(tilesHeld(cacheFolder), 0u);  // nothing of them copied into the user's folder
    EXPECT_EQ(tilesHeld(aheadFolder), shipped);

    // Off means off: none of the user's and none made ahead.
    EXPECT_EQ(run(scene, false, aheadFolder), painted);
    EXPECT_EQ(pictures().readBack(), 0u);
}

TEST_F(PictureDiskCache, PicturesChangedSinceTheyWerePaintedAheadArePaintedAfresh) {
    paintAhead(sceneWithHills("#55AA33", "#CC2222"));
    // The landscape's colour changed: its tiles miss, the unchanged signs still read.
    const std::string changed = sceneWithHills("#AA5533", "#CC2222");
    const std::vector<Uint32> withAhead = run(changed, true, aheadFolder);
    EXPECT_GT(pictures().readBack(), 0u);
    EXPECT_LT(pictures().readBack(), pictures().painted());
    EXPECT_EQ(withAhead, run(changed, false));
}

TEST_F(PictureDiskCache, DamagedEntriesPaintedAheadArePaintedAgainAndKeptByTheUser) {
    const std::string scene = sceneWithHills("#55AA33", "#CC2222");
    const std::vector<Uint32> painted = run(scene, false);
    paintAhead(scene);
    int damaged = 0;
    for (const auto& file : fs::directory_iterator(aheadFolder)) {
        std::string bytes;
        {
            std::ifstream in(file.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
        std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
        damaged++;
    }
    ASSERT_GT(damaged, 3);
    EXPECT_EQ(run(scene, true, aheadFolder), painted);
    EXPECT_EQ(pictures().readBack(), 0u);
    const std::uint64_t tiles = pictures().painted();
    game.reset();
    EXPECT_EQ(tilesHeld(cacheFolder), tiles);  // painted, so kept in the user's folder as ever
}

TEST(PictureLayout, ReadsBackAsWrittenAndNoPartOfItReads) {
    std::vector<PictureLayer> layers(2);
    layers[0].width = 300, layers[0].height = 20, layers[0].area = {-1, -2, 3, 4}, layers[0].left = -5, layers[0].top = 7;
    layers[1].width = 8192, layers[1].height = 1, layers[1].shrink = 0.5;
    std::vector<PictureText> texts(1);
    texts[0].text = "えき station", texts[0].at = {1.5f, -2}, texts[0].outline = 0x112233FF, texts[0].align = TextAlign::Right;
    const std::vector<PictureRaster::Piece> pieces = {
        {PictureRaster::Kind::Layer, 0}, {PictureRaster::Kind::Text, 0}, {PictureRaster::Kind::Layer, 1}};
    const std::vector<std::byte> bytes = layoutBytes(layers, texts, pieces);

    std::vector<PictureLayer> readLayers;
    std::vector<PictureText> readTexts;
    std::vector<PictureRaster::Piece> readPieces;
    ASSERT_TRUE(readLayout(bytes, readLayers, readTexts, readPieces));
    ASSERT_EQ(readLayers.size(), 2u);
    EXPECT_EQ(readLayers[0].width, 300);
    EXPECT_EQ(readLayers[0].area.h, 4.0f);
    EXPECT_EQ(readLayers[0].top, 7.0);
    EXPECT_EQ(readLayers[1].shrink, 0.5);
    EXPECT_FALSE(readLayers[1].shapes);
    ASSERT_EQ(readTexts.size(), 1u);
    EXPECT_EQ(readTexts[0].text, texts[0].text);
    EXPECT_EQ(readTexts[0].outline, texts[0].outline);
    EXPECT_EQ(readTexts[0].align, TextAlign::Right);
    ASSERT_EQ(readPieces.size(), 3u);
    EXPECT_EQ(readPieces[1].kind, PictureRaster::Kind::Text);
    EXPECT_EQ(readPieces[2].index, 1u);

    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(readLayout(std::span(bytes).first(cut), readLayers, readTexts, readPieces)) << cut;
    std::vector<std::byte> longer = bytes;
    longer.push_back(std::byte{0});
    EXPECT_FALSE(readLayout(longer, readLayers, readTexts, readPieces));
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
