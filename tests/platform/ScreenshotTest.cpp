// The game binary as a player (or a CI machine) starts it: screenshots taken
// with --screenshot and checked pixel by pixel, and how a window run starts
// without a display and ends on a signal.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ---- running the game ----

struct Finished {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string output;
};

class GameProcess {
public:
    // `environment`: variables to set (KEY=VALUE) or, given as KEY alone, to unset.
    GameProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                const fs::path& outputFile)
        : outputFile_(outputFile) {
        std::vector<std::string> args{TRAINRIDE_BINARY};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = mergedEnvironment(environment);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    std::string output() const {
        std::ifstream in(outputFile_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool waitForOutput(const std::string& wanted, std::chrono::milliseconds limit) const {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (output().find(wanted) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void signal(int number) const { kill(pid_, number); }
    Finished wait(std::chrono::milliseconds limit) {
        Finished finished;
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                reaped_ = true;
                finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        finished.output = output();
        return finished;
    }

private:
    static std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
        std::map<std::string, std::string> variables;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::size_t eq = entry.find('=');
            if (eq != std::string::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        for (const std::string& change : changes) {
            const std::size_t eq = change.find('=');
            if (eq == std::string::npos) variables.erase(change);
            else variables[change.substr(0, eq)] = change.substr(eq + 1);
        }
        std::vector<std::string> out;
        for (const auto& [key, value] : variables) out.push_back(key + "=" + value);
        return out;
    }

    fs::path outputFile_;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// ---- reading pictures ----

struct Colour {
    int r = 0, g = 0, b = 0;
    static Colour hex(unsigned rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }
    bool near(Colour o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    int brightness() const { return (r + g + b) / 3; }
};

std::ostream& operator<<(std::ostream& out, Colour c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return out << text;
}

class Screenshot {
public:
    explicit Screenshot(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Screenshot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // x from the left, y from the top, as the picture is stored.
    Colour at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    }
    // The share of pixels in the box [x0, x1) x [y0, y1) that pass the test.
    double share(int x0, int y0, int x1, int y1, const std::function<bool(Colour)>& test) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) hits += test(at(x, y)) ? 1 : 0;
        return all ? double(hits) / all : 0;
    }
    bool samePixels(const Screenshot& other) const {
        if (width() != other.width() || height() != other.height()) return false;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const Colour a = at(x, y), b = other.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// ---- a scene made for looking at ----

// 640x360: 36 pixels to the world unit, the world's origin at (320, 180),
// the user interface's 720 reference pixels over 360 real ones.
const char* kLookScene = R"({
  "game": {"startScene": "Look"},
  "pictures": {
    "sky":     {"shapes": [{"rect": [-1000, -500, 2000, 1000], "fill": "#87CEEB"}]},
    "ground":  {"shapes": [{"rect": [-10, -5, 20, 3], "fill": "#4CAF50"}]},
    "block":   {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#E53935"}]},
    "arrow":   {"shapes": [{"polygon": [[-1, -1], [1, 0], [-1, 1]], "fill": "#3949AB"}]},
    "warning": {"shapes": [{"rect": [-20, -20, 40, 40], "fill": "#FF00FF"}]},
    "white":   {"shapes": [{"rect": [-0.5, -0.5, 1, 1], "fill": "#FFFFFF"}]},
    "panel":   {"shapes": [{"rect": [-60, -60, 120, 120], "fill": "#FFEB3B"}]}
  },
  "scene": {"name": "Look", "index": 0, "objects": [
    {"name": "Sky", "position": [0, 0, 100], "scale": [0.01, 0.01, 1], "components": [{"type": "Sprite", "picture": "sky"}]},
    {"name": "InFrontOfTheCamera", "position": [0, 0, -1], "components": [{"type": "Sprite", "picture": "warning"}]},
    {"name": "Ground", "position": [0, 0, 50], "components": [{"type": "Sprite", "picture": "ground"}]},
    {"name": "Block", "position": [-3, 1, 10], "components": [{"type": "Sprite", "picture": "block"}]},
    {"name": "Arrow", "position": [3, 1, 10], "components": [{"type": "Sprite", "picture": "arrow"}]},
    {"name": "Mirrored", "position": [3, -1, 10], "scale": [-1, 1, 1], "components": [{"type": "Sprite", "picture": "arrow"}]},
    {"name": "Tinted", "position": [-3, -1, 10], "components": [{"type": "Sprite", "picture": "white", "tint": "#00FF00"}]},
    {"name": "Hidden", "position": [6, 3, 5], "components": [{"type": "Sprite", "picture": "warning", "visible": false}]},
    {"name": "Switched", "active": false, "position": [-6, 3, 5], "components": [{"type": "Sprite", "picture": "warning"}]},
    {"name": "UnderThePanel", "position": [0, 0, 1], "components": [{"type": "Sprite", "picture": "block"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "position": [0, 0, 0], "components": [{"type": "Sprite", "picture": "panel"}]},
      {"name": "Label", "position": [0, 250, 0], "components": [{"type": "Text", "text": "テスト", "size": 60, "color": "#000000"}]}
    ]}
  ]}})";

class GameRuns : public testing::Test {
protected:
    GameRuns() {
        folder_ = fs::path(testing::TempDir()) / ("screenshots-" + std::to_string(getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "assets");
    }
    ~GameRuns() override { fs::remove_all(folder_); }

    fs::path writeAssets(const std::string& scene) {
        std::ofstream(folder_ / "assets" / "look.json") << scene;
        return folder_ / "assets";
    }
    fs::path file(const std::string& name) const { return folder_ / name; }

    // A screenshot run to its end; the picture is in `png`.
    Finished screenshot(const std::vector<std::string>& extra, const fs::path& png) {
        std::vector<std::string> args{"--screenshot", png.string(), "--prefs", file("prefs.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        GameProcess game(args, {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + folder_.string()}, file("output.txt"));
        EXPECT_TRUE(game.started());
        return game.wait(60s);
    }

    fs::path folder_;
};

TEST_F(GameRuns, AScreenshotShowsTheWorldBackToFrontAndTheInterfaceOverIt) {
    const fs::path assets = writeAssets(kLookScene);
    const fs::path png = file("look.png");
    const Finished run = screenshot({"--assets", assets.string(), "--size", "640x360", "--frames", "3", "--seed", "5"}, png);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(file("prefs.json"))) << "the store is saved after the screenshot";
    Screenshot shot(png);
    ASSERT_TRUE(shot.loaded()) << IMG_GetError();
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 360);

    const Colour sky = Colour::hex(0x87CEEB), ground = Colour::hex(0x4CAF50), red = Colour::hex(0xE53935),
                 blue = Colour::hex(0x3949AB), yellow = Colour::hex(0xFFEB3B), magenta = Colour::hex(0xFF00FF);
    auto is = [](Colour c) { return [c](Colour p) { return p.near(c); }; };

    EXPECT_GT(shot.share(420, 10, 630, 90, is(sky)), 0.999) << "the sky's corner is sky, and only sky";
    EXPECT_GT(shot.share(0, 256, 640, 360, is(ground)), 0.999) << "the ground below world y -2";
    EXPECT_GT(shot.share(0, 200, 640, 248, is(sky)), 0.8) << "and sky above it";
    // The block, 2 units square at (-3, 1): pixels 176..248 across, 108..180 down.
    EXPECT_GT(shot.share(178, 110, 246, 178, is(red)), 0.999);
    EXPECT_TRUE(shot.at(172, 144).near(sky)) << "just left of the block " << shot.at(172, 144);
    EXPECT_TRUE(shot.at(212, 104).near(sky)) << "just above it " << shot.at(212, 104);
    // The arrow points right; its mirrored twin (one unit lower) points left.
    EXPECT_TRUE(shot.at(320 + 3 * 36 + 30, 180 - 36).near(blue)) << "the tip, on the right";
    EXPECT_TRUE(shot.at(320 + 3 * 36 - 32, 180 - 36 - 30).near(blue)) << "the wide end, on the left";
    EXPECT_TRUE(shot.at(320 + 3 * 36 + 30, 180 - 36 - 30).near(sky));
    EXPECT_TRUE(shot.at(320 + 3 * 36 - 30, 180 + 36).near(blue)) << "mirrored: the tip on the left";
    EXPECT_TRUE(shot.at(320 + 3 * 36 + 32, 180 + 36 - 30).near(blue)) << "mirrored: the wide end on the right";
    EXPECT_TRUE(shot.at(320 + 3 * 36 - 30, 180 + 36 - 30).near(sky));
    EXPECT_TRUE(shot.at(320 - 3 * 36, 180 + 36).near(Colour::hex(0x00FF00))) << "the tint multiplies white";
    // The panel (60 px square in the middle) lies over the nearer world block (72 px).
    EXPECT_GT(shot.share(292, 152, 348, 208, is(yellow)), 0.999);
    EXPECT_TRUE(shot.at(320 + 33, 180).near(red)) << "the block shows round the panel";
    EXPECT_EQ(shot.share(0, 0, 640, 360, is(magenta)), 0) << "nothing in front of the camera, hidden or inactive";
    // The label: dark strokes of Japanese text around (320, 55), on sky.
    auto dark = [](Colour c) { return c.brightness() < 60; };
    EXPECT_GT(shot.share(275, 40, 320, 70, dark), 0.04) << "the label's first letters";
    EXPECT_GT(shot.share(320, 40, 365, 70, dark), 0.04) << "and its last, centred on its place";
    EXPECT_LT(shot.share(275, 40, 365, 70, dark), 0.5) << "letters, not a block";
    EXPECT_EQ(shot.share(0, 0, 260, 100, dark), 0);
    EXPECT_EQ(shot.share(380, 0, 640, 100, dark), 0);
}

TEST_F(GameRuns, TheSameSeedDrawsTheSamePicture) {
    const fs::path assets = writeAssets(kLookScene);
    const std::vector<std::string> args{"--assets", assets.string(), "--size", "640x360", "--frames", "10", "--seed", "9"};
    ASSERT_EQ(screenshot(args, file("a.png")).status, 0);
    ASSERT_EQ(screenshot(args, file("b.png")).status, 0);
    Screenshot a(file("a.png")), b(file("b.png"));
    ASSERT_TRUE(a.loaded() && b.loaded());
    EXPECT_TRUE(a.samePixels(b));
}

TEST_F(GameRuns, TheDemoSceneShowsItsButtonsAndItsLabel) {
    const fs::path png = file("demo.png");
    const Finished run = screenshot({"--assets", TRAINRIDE_ASSET_DIR, "--scene", "DemoScene", "--frames", "30", "--seed", "1"}, png);
    ASSERT_EQ(run.status, 0) << run.output;
    Screenshot shot(png);
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 1280) << "the window's size by default";
    ASSERT_EQ(shot.height(), 720);
    // The "more" button in the middle: orange round its word.
    EXPECT_TRUE(shot.at(540, 360).near(Colour::hex(0xFFB74D))) << shot.at(540, 360);
    EXPECT_TRUE(shot.at(740, 320).near(Colour::hex(0xFFB74D))) << shot.at(740, 320);
    const double word = shot.share(580, 330, 700, 390, [](Colour c) { return c.brightness() < 90; });
    EXPECT_GT(word, 0.05) << "もっと";
    // The two green circles, 300 reference pixels either side.
    EXPECT_TRUE(shot.at(940, 315).near(Colour::hex(0x81C784))) << shot.at(940, 315);
    EXPECT_TRUE(shot.at(340, 405).near(Colour::hex(0x81C784))) << shot.at(340, 405);
    EXPECT_GT(shot.share(560, 90, 720, 130, [](Colour c) { return c.brightness() < 90; }), 0.05) << "count 0";
}

TEST_F(GameRuns, AScreenshotWithoutPrefsLeavesTheSaveFolderUntouched) {
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    GameProcess game({"--screenshot", file("shot.png").string(), "--frames", "30", "--assets", TRAINRIDE_ASSET_DIR},
                     {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + data.string(), "HOME=" + data.string()},
                     file("output.txt"));
    ASSERT_TRUE(game.started());
    const Finished run = game.wait(60s);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(file("shot.png")));
    EXPECT_TRUE(fs::is_empty(data)) << "the screenshot wrote into the player's save folder";
}

TEST_F(GameRuns, TheDebugLogReachesTheConsoleOnlyWhenAskedFor) {
    const std::vector<std::string> args{"--assets", TRAINRIDE_ASSET_DIR, "--frames", "5", "--seed", "1"};
    const Finished quiet = screenshot(args, file("a.png"));
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("log: "), std::string::npos) << quiet.output;
    std::vector<std::string> verbose = args;
    verbose.push_back("--verbose");
    const Finished talkative = screenshot(verbose, file("b.png"));
    ASSERT_EQ(talkative.status, 0) << talkative.output;
    EXPECT_NE(talkative.output.find("log: "), std::string::npos) << talkative.output;
}

TEST_F(GameRuns, TheDebugStatusLineIsDrawnOnlyWithDebug) {
    std::vector<engine::AssetProblem> problems;
    if (!engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems).findScene("MainScene"))
        GTEST_SKIP() << "the assets have no ride scene yet";
    const std::vector<std::string> args{"--assets", TRAINRIDE_ASSET_DIR, "--scene", "MainScene", "--frames", "30",
                                        "--seed", "1", "--lang", "en"};
    ASSERT_EQ(screenshot(args, file("plain.png")).status, 0);
    std::vector<std::string> debug = args;
    debug.push_back("--debug");
    ASSERT_EQ(screenshot(debug, file("debug.png")).status, 0);
    Screenshot plain(file("plain.png")), withLine(file("debug.png"));
    ASSERT_TRUE(plain.loaded() && withLine.loaded());
    // The line runs along the top-left edge, in small dark letters.
    auto dark = [](Colour c) { return c.brightness() < 80; };
    EXPECT_GT(withLine.share(4, 2, 400, 16, dark), 0.005);
    EXPECT_EQ(plain.share(4, 2, 400, 16, dark), 0) << "no status line without --debug";
}

TEST_F(GameRuns, AnUnknownSceneOrAnUnwritablePictureIsAClearFailure) {
    const fs::path assets = writeAssets(kLookScene);
    Finished run = screenshot({"--assets", assets.string(), "--scene", "Nowhere"}, file("x.png"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Nowhere"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the scenes are: Look"), std::string::npos) << "it names the scenes there are: " << run.output;
    run = screenshot({"--assets", assets.string(), "--frames", "1"}, folder_ / "no-such-folder" / "x.png");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

TEST_F(GameRuns, TheRideSceneShowsItsSkyAndSpeaksTheLanguageAskedFor) {
    std::vector<engine::AssetProblem> problems;
    if (!engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems).findScene("MainScene"))
        GTEST_SKIP() << "the assets have no ride scene yet";
    const std::vector<std::string> common{"--assets", TRAINRIDE_ASSET_DIR, "--scene", "MainScene", "--frames", "60",
                                          "--seed", "2"};
    auto withLanguage = [&](const char* language) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--lang", language});
        return args;
    };
    ASSERT_EQ(screenshot(withLanguage("ja"), file("ja.png")).status, 0);
    fs::remove(file("prefs.json"));  // each language as a first launch
    ASSERT_EQ(screenshot(withLanguage("en"), file("en.png")).status, 0);
    Screenshot ja(file("ja.png")), en(file("en.png"));
    ASSERT_TRUE(ja.loaded() && en.loaded());
    // The sky between the top corners' controls: blue, or the white of clouds.
    auto skyLike = [](Colour c) { return (c.b > c.r + 20 && c.b >= c.g) || (c.r > 225 && c.g > 225 && c.b > 225); };
    EXPECT_GT(ja.share(460, 0, 1080, 90, skyLike), 0.97);
    EXPECT_GT(en.share(460, 0, 1080, 90, skyLike), 0.97);
    auto differ = [&](int x0, int y0, int x1, int y1) {
        int differing = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) differing += ja.at(x, y).near(en.at(x, y), 0) ? 0 : 1;
        return differing;
    };
    EXPECT_EQ(differ(460, 0, 1080, 90), 0) << "the same sky in both languages";
    EXPECT_GT(differ(1102, 162, 1218, 482), 200) << "the lever's words are the player's language";
}

// The first car of the ride drives left in the near lane from x 5 at 6 units
// a second while the train stands: about two seconds in it is at the left
// edge of the screen, beside the pop-ups, where the road is otherwise only
// grey asphalt and white dashes. A car is bright paint, dark tyres and
// outlines, whichever of the cars the seed drew.
TEST_F(GameRuns, TheRoadShowsACarDrivingAlongIt) {
    std::vector<engine::AssetProblem> problems;
    if (!engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems).findTemplate("road_car_0_00"))
        GTEST_SKIP() << "the assets have no cars yet";
    auto shotAt = [&](int frames, const char* name) {
        fs::remove(file("prefs.json"));
        const std::vector<std::string> args{"--assets", TRAINRIDE_ASSET_DIR, "--scene", "MainScene",   "--lang", "ja",
                                            "--seed",   "2",                "--frames", std::to_string(frames)};
        EXPECT_EQ(screenshot(args, file(name)).status, 0);
    };
    shotAt(124, "car.png");  // the car's middle near world x -7.4: 107 pixels from the left
    shotAt(30, "road.png");  // the car is still in the middle, behind the pop-ups
    Screenshot car(file("car.png")), road(file("road.png"));
    ASSERT_TRUE(car.loaded() && road.loaded());
    auto carLike = [](Colour c) {
        const int most = std::max({c.r, c.g, c.b}), least = std::min({c.r, c.g, c.b});
        return most - least >= 50 || c.brightness() < 75;
    };
    // The near lane's band: from the wheels (world y -3.37) up to the lowest roofs.
    EXPECT_GT(car.share(70, 560, 145, 600, carLike), 0.2) << "a car on the road";
    EXPECT_LT(road.share(70, 560, 145, 600, carLike), 0.02) << "only road there before it came";
}

// The ride's settings menu and its parental gate, each alone on a plain
// background: a copy of the game's assets with two small scenes that place
// them as the ride would. Coarse facts only (the panel's colour where it
// lies, the grown-ups' badge, the hold button), not exact pixels.
const char* kMenuLookScenes = R"({
  "pictures": {"look_backdrop": {"shapes": [{"rect": [-700, -400, 1400, 800], "fill": "#3949AB"}]}},
  "scene": {"name": "MenuLook", "index": 77, "objects": [
    {"name": "Localization", "components": [{"type": "LocalizationController"}]},
    {"name": "_ScriptFolder", "components": [{"type": "Audio_Controller", "pop": "pop", "pui": "pui"},
                                              {"type": "ID_Controller"}, {"type": "SoundPlayer"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Backdrop", "position": [0, 0, 20], "components": [{"type": "Sprite", "picture": "look_backdrop"}]},
      {"use": "menu_panel_j"},
      {"use": "menu_gate", "position": [0, 0, 0.5], "active": false},
      {"name": "Chuui", "active": false}
    ]}
  ]}})";

TEST_F(GameRuns, TheOpenSettingsMenuAndTheGateShowTheirPanels) {
    fs::copy(TRAINRIDE_ASSET_DIR, folder_ / "assets", fs::copy_options::recursive);
    std::ofstream(folder_ / "assets" / "menu_look.json") << kMenuLookScenes;
    const std::vector<std::string> args{"--assets", (folder_ / "assets").string(), "--scene", "MenuLook",
                                        "--frames", "3", "--lang", "ja"};
    ASSERT_EQ(screenshot(args, file("menu.png")).status, 0);
    Screenshot menu(file("menu.png"));
    ASSERT_TRUE(menu.loaded());
    auto is = [](unsigned rgb) { return [c = Colour::hex(rgb)](Colour p) { return p.near(c); }; };
    // The panel (940 x 620 round the middle of 1280 x 720): its cream margin
    // left of the buttons, the backdrop outside it.
    EXPECT_GT(menu.share(176, 150, 200, 560, is(0xFFFDF5)), 0.95) << menu.at(188, 360);
    EXPECT_GT(menu.share(20, 100, 150, 600, is(0x3949AB)), 0.99) << menu.at(80, 360);
    // The "for parents" badge right of the title, in the grown-ups' teal.
    EXPECT_GT(menu.share(740, 96, 880, 120, is(0x00695C)), 0.3) << menu.at(810, 108);
    // The close control in its top right corner.
    EXPECT_GT(menu.share(1084, 94, 1096, 106, is(0xEF5350)), 0.9) << menu.at(1090, 100);

    // The gate: the same scene with the gate panel shown over the menu.
    std::string withGate = kMenuLookScenes;
    withGate.replace(withGate.find("\"active\": false"), 15, "\"active\": true");
    std::ofstream(folder_ / "assets" / "menu_look.json") << withGate;
    ASSERT_EQ(screenshot(args, file("gate.png")).status, 0);
    Screenshot gate(file("gate.png"));
    ASSERT_TRUE(gate.loaded());
    // Its pale panel (820 x 560) over the menu, the teal badge at its top,
    // the hold button left of the middle and the idle count right of it.
    EXPECT_GT(gate.share(240, 420, 260, 560, is(0xF1F8F6)), 0.95) << gate.at(250, 500);
    EXPECT_GT(gate.share(460, 128, 820, 152, is(0x00695C)), 0.3) << gate.at(640, 140);
    EXPECT_GT(gate.share(470, 440, 490, 460, is(0x26A69A)), 0.9) << gate.at(480, 450);
    EXPECT_GT(gate.share(795, 415, 805, 425, is(0xECEFF1)), 0.9) << gate.at(800, 420);
    EXPECT_GT(gate.share(176, 150, 200, 560, is(0xFFFDF5)), 0.95) << "the menu still shows round the gate";
}

// ---- window runs ----

TEST_F(GameRuns, WithoutADisplayThePlayerIsToldHowToRunHeadless) {
    const fs::path assets = writeAssets(kLookScene);
    GameProcess game({"--assets", assets.string(), "--prefs", file("prefs.json").string()},
                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, file("output.txt"));
    const Finished run = game.wait(30s);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("trainride sim SCRIPT"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("docs/sim.md"), std::string::npos);
}

class QuitSignal : public GameRuns, public testing::WithParamInterface<int> {};

TEST_P(QuitSignal, SavesTheStoreAndEndsCleanly) {
    const fs::path assets = writeAssets(kLookScene);
    // SDL's dummy video driver stands in for a display when asked for by name
    // (its offscreen one would do as well, but loads EGL, which leaks).
    GameProcess game({"--assets", assets.string(), "--prefs", file("prefs.json").string(), "--size", "640x360"},
                     {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, file("output.txt"));
    ASSERT_TRUE(game.waitForOutput("scene: Look", 30s)) << game.output();
    std::this_thread::sleep_for(200ms);  // a few frames
    EXPECT_FALSE(fs::exists(file("prefs.json"))) << "nothing saved yet";
    game.signal(GetParam());
    const Finished run = game.wait(30s);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(file("prefs.json"))) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Window, QuitSignal, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "interrupt" : "terminate"; });

}  // namespace

#endif  // TRAINRIDE_HAVE_SDL
