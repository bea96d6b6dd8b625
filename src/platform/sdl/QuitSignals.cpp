#include "platform/sdl/QuitSignals.h"

namespace engine {

namespace {

// A signal handler is given nothing but the signal's number, so the one
// thing it does, noting the signal, has to land in a flag of the process.
// Nothing else is shared, and only the frame loop reads it.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void noteQuitSignal(int) { quitSignalled = 1; }

struct sigaction install(int signal) {
    struct sigaction wanted {};
    wanted.sa_handler = noteQuitSignal;
    sigemptyset(&wanted.sa_mask);
    wanted.sa_flags = SA_RESTART;
    struct sigaction previous {};
    sigaction(signal, &wanted, &previous);
    return previous;
}

}  // namespace

QuitSignals::QuitSignals() {
    quitSignalled = 0;
    previousInterrupt_ = install(SIGINT);
    previousTerminate_ = install(SIGTERM);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool QuitSignals::raised() const { return quitSignalled != 0; }

}  // namespace engine
