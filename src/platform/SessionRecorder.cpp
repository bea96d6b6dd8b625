/*
 * Writes a session out as script lines in the order things happen. start puts down the device, the
 * stored values and the boot line, and the pointer and screen calls add one line each. Frames are
 * only counted at first, and equal ones in a row share a line, so pointer, screen and quit calls
 * write out the waiting frames before their own line to keep the order true. If quit was never
 * called, the destructor writes the frames still waiting.
 */
#include "platform/SessionRecorder.h"

#include "platform/CivilTime.h"
#include "platform/Device.h"
#include "platform/DeviceClock.h"
#include "platform/Preferences.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

// The shortest text that reads back as the same number.
std::string exact(double value) {
    // 17 significant digits bring back any finite double, so the last round is sure to match; 0.1
    // matches at 6 digits already and gives "0.1".
    char text[40];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// The text is read back as a float, not a double: 0.1f gives "0.1", which equals it as a float but
// would not as a double.
std::string exact(float value) {
    char text[40];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string quotedWord(std::string_view text) {
    // Empty text gets quotes too, or the word would vanish from its line.
    if (!text.empty() && text.find_first_of(" \t\"\\#=.") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string localTime(const DeviceClock& clock) {
    const std::int64_t utc = clock.nowUtcSeconds();
    const CivilDateTime t = civilFromSeconds(utc + clock.utcOffsetSecondsAt(utc));
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + "T" + twoDigits(t.hour) + ":" +
           twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::string utcOffset(const DeviceClock& clock) {
    const std::int32_t offset = clock.utcOffsetSecondsAt(clock.nowUtcSeconds());
    // Minutes are split without the sign, which comes back from the offset itself: -1800 seconds
    // gives 30 minutes and "-00:30", where zero hours alone could not carry the minus.
    const std::int32_t minutes = std::abs(offset) / 60;
    return (offset < 0 ? "-" : "+") + twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

}  // namespace

// file_ is declared before out_ and so is set first; the other way round, out_ would bind through
// a pointer not yet initialized.
SessionRecorder::SessionRecorder(std::unique_ptr<std::ofstream> file) : file_(std::move(file)), out_(*file_) {}

std::unique_ptr<SessionRecorder> SessionRecorder::toFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write the recording " + path);
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file)));
}

SessionRecorder::~SessionRecorder() {
    if (!ended_) writeFrames();
}

void SessionRecorder::line(const std::string& text) { out_ << text << '\n' << std::flush; }

void SessionRecorder::start(const Device& device, const DeviceClock& clock, const Preferences& store,
                            std::uint64_t seed, ScreenSize screen, std::string_view scene) {
    line("# A recorded session: trainride sim FILE plays it again.");
    // The zone first: a later zone would move the wall clock just set.
    const std::string language = device.language();
    line(std::string("device platform=") + platformName(device.platform()) +
         (language.empty() ? "" : " language=" + quotedWord(language)) + " online=" + (device.online() ? "1" : "0") + " heading=" + exact(device.heading()) + " tz=" +
         utcOffset(clock) + " now=" + localTime(clock) + " screen=" + std::to_string(screen.width) + "x" +
         std::to_string(screen.height) + " seed=" + std::to_string(seed));
    for (const auto& entry : store.entries()) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            line("prefs int " + quotedWord(entry.key) + " " + std::to_string(*number));
            continue;
        }
        const std::string& text = std::get<std::string>(entry.value);
        // quotedWord does not escape line breaks, so such an entry would spill over onto a second
        // line. Only the key's size is noted in its place.
        if (entry.key.find_first_of("\r\n") != std::string::npos || text.find_first_of("\r\n") != std::string::npos)
            line("# the store's " + std::to_string(entry.key.size()) + "-byte key with a line break is left out");
        else
            line("prefs text " + quotedWord(entry.key) + " " + quotedWord(text));
    }
    line(scene.empty() ? std::string("boot") : "boot " + quotedWord(scene));
}

void SessionRecorder::pointerDown(float x, float y) {
    writeFrames();
    line("pointer down " + exact(x) + " " + exact(y));
}

void SessionRecorder::pointerMove(float x, float y) {
    writeFrames();
    line("pointer move " + exact(x) + " " + exact(y));
}

void SessionRecorder::pointerUp() {
    writeFrames();
    line("pointer up");
}

void SessionRecorder::screen(ScreenSize size) {
    writeFrames();
    line("device screen=" + std::to_string(size.width) + "x" + std::to_string(size.height));
}

void SessionRecorder::frame(double seconds) {
    // A frame takes some time in a script; a nanosecond stands for none.
    if (!(seconds > 0)) seconds = 1e-9;
    // Three frames of 0.016 and then one of 0.02 write "frame 3 dt=0.016" here, and the new length
    // starts its own count.
    if (framesWaiting_ > 0 && seconds != frameSeconds_) writeFrames();
    frameSeconds_ = seconds;
    // Now and then, so that a crash loses little.
    if (++framesWaiting_ >= 600) writeFrames();
}

// Once ended_ is set, the destructor adds no frame line after the quit.
void SessionRecorder::quit() {
    writeFrames();
    line("quit");
    ended_ = true;
}

// With nothing waiting no line is written, so two pointer events within one frame stand directly
// after each other.
void SessionRecorder::writeFrames() {
    if (framesWaiting_ == 0) return;
    line("frame " + std::to_string(framesWaiting_) + " dt=" + exact(frameSeconds_));
    framesWaiting_ = 0;
}

}  // namespace engine
