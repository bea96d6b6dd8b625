#pragma once
// The game's program run as a child process, with its standard and error
// output together.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

inline std::string runProgram(const std::string& arguments, int& status) {
    std::string output;
    FILE* pipe = ::popen((std::string(TRAINRIDE_BINARY) + " " + arguments + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    status = WEXITSTATUS(::pclose(pipe));
    return output;
}

}  // namespace testsupport
