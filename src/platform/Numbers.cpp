#include "platform/Numbers.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string formatFloat(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string formatDouble(double value) {
    char buffer[40];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double asShownDouble(float value) { return std::strtod(formatFloat(value).c_str(), nullptr); }

}  // namespace engine
