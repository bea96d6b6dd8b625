#include "platform/desktop/SystemLinkOpener.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <optional>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

std::string errorText(int error) {
    return std::generic_category().message(error);
}

// posix_spawn settings are C objects that must be destroyed once initialised.
template <typename Setting, int (*initialise)(Setting*), int (*destroy)(Setting*)>
class SpawnSetting {
public:
    SpawnSetting() { initialise(&setting_); }
    ~SpawnSetting() { destroy(&setting_); }
    SpawnSetting(const SpawnSetting&) = delete;
    SpawnSetting& operator=(const SpawnSetting&) = delete;

    Setting* get() { return &setting_; }

private:
    Setting setting_;
};

using FileActions = SpawnSetting<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                 posix_spawn_file_actions_destroy>;
using Attributes = SpawnSetting<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// The opener reads nothing from the game and writes nowhere the game can see,
// and (where the C library can close them) inherits none of the game's other
// open files.
void keepStdioQuiet(FileActions& actions) {
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
#endif
}

// The opener starts with default signal handling (whatever the game ignores or
// blocks is not forced on the browser) and in a session of its own, so closing
// the game's terminal does not close the browser.
void startDetached(Attributes& attributes) {
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(attributes.get(), &none);
    posix_spawnattr_setsigdefault(attributes.get(), &all);
    posix_spawnattr_setflags(attributes.get(),
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
}

// What an opener's end says about the link it was given; nothing when it
// opened it. The link itself is never quoted: it may carry tokens.
std::optional<std::string> failureOf(const std::string& program, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        // xdg-open's own codes; other openers' are only numbers.
        const int code = WEXITSTATUS(status);
        const char* why = code == 3 ? ": no program takes such links" : code == 4 ? ": opening it failed" : "";
        return "link opener: " + program + " could not open a link (exit status " + std::to_string(code) + why + ")";
    }
    if (WIFSIGNALED(status)) {
        return "link opener: " + program + " ended by signal " + std::to_string(WTERMSIG(status)) +
               " before opening a link";
    }
    return std::nullopt;
}

void waitForExit(pid_t child, std::string program, std::shared_ptr<SystemLinkOpener::LateReports> late) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) return;
    }
    if (auto failure = failureOf(program, status)) {
        std::lock_guard lock(late->mutex);
        late->lines.push_back(std::move(*failure));
    }
}

// Openers may run as long as the browser they start, so each one is waited
// for on its own thread rather than by the game. Only this child's pid is
// waited for, leaving other children of the game to whoever started them.
bool reapInBackground(pid_t child, const std::string& program,
                      const std::shared_ptr<SystemLinkOpener::LateReports>& late) {
    try {
        std::thread(waitForExit, child, program, late).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

SystemLinkOpener::SystemLinkOpener(std::string program, LogSink log, std::vector<LinkDestination> destinations)
    : program_(std::move(program)), log_(std::move(log)), destinations_(std::move(destinations)) {}

SystemLinkOpener::~SystemLinkOpener() { deliverReports(); }

void SystemLinkOpener::deliverReports() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(late_->mutex);
        lines.swap(late_->lines);
    }
    for (const std::string& line : lines) report(line);
}

bool SystemLinkOpener::open(std::string_view url) {
    // The argument list is C strings: an embedded NUL would cut the link short
    // and open something other than what was asked for.
    if (url.find('\0') != std::string_view::npos) {
        report("link opener: refused a link containing a NUL byte");
        return false;
    }
    std::string program = program_;
    std::string link = desktopFormOf(url, destinations_);
    if (link != url) report("link opener: a store link goes to the store's web page for the same app");
    char* const argv[] = {program.data(), link.data(), nullptr};

    FileActions stdio;
    keepStdioQuiet(stdio);
    Attributes start;
    startDetached(start);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), stdio.get(), start.get(), argv, environ);
    if (error != 0) {
        report("link opener: could not start " + program_ + ": " + errorText(error));
        return false;
    }
    if (!reapInBackground(child, program_, late_)) {
        // The link is on its way; only the exit status is left unread.
        report("link opener: no thread to wait for " + program_ + "; it will linger until exit");
    }
    return true;
}

void SystemLinkOpener::report(std::string_view line) const {
    if (log_) {
        log_(line);
    }
}

}  // namespace engine
