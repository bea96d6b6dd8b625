#pragma once
// A session's input written down as a sim script while it is played: the
// device and the store it starts from, the pointer, every frame's length, the
// screen's changes and how it ended. `trainride sim FILE` then plays the same
// session again, so a bug report is a file. Each line is written out as it
// happens: a session that crashed replays up to its last line, and one that
// ends without its `quit` replays as a kill.
#include "platform/Camera.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Device;
class DeviceClock;
class Preferences;

class SessionRecorder {
public:
    explicit SessionRecorder(std::ostream& out) : out_(out) {}
    // Records into a new file; throws std::runtime_error when it cannot be written.
    static std::unique_ptr<SessionRecorder> toFile(const std::string& path);
    ~SessionRecorder();

    // Before the boot: what the session starts from, and the boot itself.
    void start(const Device& device, const DeviceClock& clock, const Preferences& store, std::uint64_t seed,
               ScreenSize screen, std::string_view scene);

    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    void screen(ScreenSize size);
    void frame(double seconds);
    // The game closed and saved the store.
    void quit();

private:
    explicit SessionRecorder(std::unique_ptr<std::ofstream> file);
    void line(const std::string& text);
    void writeFrames();

    std::unique_ptr<std::ofstream> file_;
    std::ostream& out_;
    // Frames of one length in a row go out as one line.
    double frameSeconds_ = 0;
    long long framesWaiting_ = 0;
    bool ended_ = false;
};

}  // namespace engine
