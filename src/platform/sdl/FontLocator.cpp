/*
 * Looks for the game's font file and words the message for when there is none. The fixed install
 * path is tried first, so the helper program is started only when that fails. Its answer comes
 * back through a pipe and counts only if it names an existing regular file.
 */
#include "platform/sdl/FontLocator.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

// posix_spawn's file actions, destroyed however the lookup ends.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    // A copy would destroy the same actions twice.
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// fontconfig's answer for the family: one file path on standard output.
std::optional<std::string> askFontconfig() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child performs these actions in the order they were added.
    posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(actions.get(), pipeEnds[0]);
    // Kept as strings because argv wants writable characters; they have to live until the spawn
    // call returns.
    std::string format = "%{file}", family = kFontFamily, program = "fc-match", flag = "-f";
    char* argv[] = {program.data(), flag.data(), format.data(), family.data(), nullptr};
    pid_t child = -1;
    const int started = posix_spawnp(&child, "fc-match", actions.get(), nullptr, argv, environ);
    // The parent's writing end must be closed before reading, or the loop below would wait for
    // ever for an end of file.
    close(pipeEnds[1]);
    std::string answer;
    if (started == 0) {
        char buffer[512];
        ssize_t got;
        // Reads to the end before waiting for the child, which could otherwise block on a full
        // pipe. A read broken off by a signal is tried again.
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0) answer.append(buffer, std::size_t(got));
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
        // Output from a run that failed or was killed is not taken as a path.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
    }
    close(pipeEnds[0]);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    if (answer.empty()) return std::nullopt;
    return answer;
}

bool isFile(const std::string& path) {
    std::error_code error;
    // With an error code given, a path that cannot be examined yields false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> findGameFont() {
    if (isFile(kFontInstalledPath)) return std::string(kFontInstalledPath);
    // fontconfig always answers with some font; whether it draws Japanese is
    // checked once it is open.
    if (auto found = askFontconfig(); found && isFile(*found)) return found;
    return std::nullopt;
}

std::string missingFontMessage(const std::string& detail) {
    return "the game needs a font that draws Japanese and English (" + std::string(kFontFamily) + "): " + detail +
           ".\nInstall it with: sudo apt-get install " + kFontPackage;
}

}  // namespace engine
