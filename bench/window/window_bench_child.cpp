// One side of the window benchmark's memory comparison, run as a process of
// its own so that its peak resident memory is its alone:
//   window_bench_child game ASSETS PREFS FRAMES      the game's scene, frame after frame
//   window_bench_child bare SPRITES FRAMES            the bare SDL program, the same sprites
// It prints its peak (VmHWM, in KiB) on standard output when it is done. The
// kernel's figure for a child (wait4) would not do: a child started with
// posix_spawn inherits the parent's high-water mark until it execs.
#include "BareSprites.h"
#include "BenchGame.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <string>

namespace {

long peakKib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            break;
        }
        std::getline(status, key);
    }
    return value;
}

int runGame(const std::string& assets, const std::string& preferences, int frames) {
    window_bench::BenchGame bench(assets, preferences);
    bench.frames(frames);
    return 0;
}

int runBare(const std::string& spritesFile, int frames) {
    const auto sprites = window_bench::readSprites(spritesFile);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    int status = 1;
    {
        window_bench::BareCanvas canvas(1280, 720);
        if (canvas.ready()) {
            for (int i = 0; i < frames; ++i) canvas.drawFrame(sprites);
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 2;
    if (mode == "game" && argc == 5) status = runGame(argv[2], argv[3], std::stoi(argv[4]));
    else if (mode == "bare" && argc == 4) status = runBare(argv[2], std::stoi(argv[3]));
    else std::cerr << "usage: window_bench_child game ASSETS PREFS FRAMES | bare SPRITES FRAMES\n";
    if (status == 0) std::cout << "peak_kib " << peakKib() << '\n';
    return status;
}
