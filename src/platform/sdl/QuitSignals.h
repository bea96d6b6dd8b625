#pragma once
// SIGINT and SIGTERM while the window is open: the handlers only note that
// one came, and the frame loop, seeing it, saves and ends the game cleanly.
// The previous handlers come back when the object goes.
#include <csignal>

namespace engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether a quit signal has arrived since the handlers were installed.
    bool raised() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace engine
