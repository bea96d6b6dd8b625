#pragma once
// What the window says over the game about its own keys: while Esc is held,
// how long is left before the game closes; while the game is paused, that
// it is and how to go on. Drawn in screen pixels after the scene, laid out
// like the user interface (a 1280 x 720 reference fitted into the screen).
#include "platform/Camera.h"
#include "platform/Picture.h"

#include <string>

namespace engine {

class SceneRenderer;

class WindowHints {
public:
    // `japanese` picks the language the lines are in.
    explicit WindowHints(bool japanese);

    // `share` of the hold done, 0 to 1.
    void drawQuitHold(SceneRenderer& renderer, ScreenSize screen, float share) const;
    void drawPaused(SceneRenderer& renderer, ScreenSize screen) const;

    const std::string& quitLine() const { return quitLine_; }
    const std::string& pausedLine() const { return pausedLine_; }
    const std::string& goOnLine() const { return goOnLine_; }

private:
    PictureDesc card_, bar_, backdrop_;
    std::string quitLine_, pausedLine_, goOnLine_;
};

}  // namespace engine
