// A pause in the ride stops the game's clock: the timed heart, due after two
// minutes of play, comes two minutes of unpaused play after the start however
// long the game stood paused between.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include <string>

namespace engine {
namespace {

class WindowPause : public OffscreenFrame {
protected:
    void seconds(double s) {
        for (int i = 0; i < int(s * 10 + 0.5); ++i) game->step(0.1);
    }
    bool timedHeartCame() const {
        const std::string text = console.str();
        return text.find("log: ハートが追加された") != std::string::npos ||
               text.find("log: ハートがいっぱいです") != std::string::npos;
    }
};

TEST_F(WindowPause, TheTimedHeartComesAfter120SecondsOfUnpausedPlay) {
    DesktopOptions options;
    options.scene = "MainScene";
    options.language = "en";
    options.verbose = true;
    open("", options);
    seconds(100);
    game->setPaused(true);
    seconds(60);
    EXPECT_FALSE(timedHeartCame()) << "a minute of pause is no play";
    game->setPaused(false);
    seconds(19.5);
    EXPECT_FALSE(timedHeartCame()) << "119.5 s of play";
    seconds(1);
    EXPECT_TRUE(timedHeartCame()) << "120 s of play";
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
