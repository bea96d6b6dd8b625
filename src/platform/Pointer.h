#pragma once
// The pointer (mouse or finger) as components read it: its position in
// screen pixels (x from the left, y from the bottom, the way the game's
// drag code counts), whether it is held, and whether it went down or up
// during the frame now running.
namespace engine {

struct Pointer {
    float x = 0;
    float y = 0;
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

}  // namespace engine
