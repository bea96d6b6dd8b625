#include "platform/Numbers.h"

#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

// {fmt} prints the shortest text that reads back as the same number, like
// std::to_chars, and does so in every build (the web build's C++ library has
// no floating-point to_chars), so traces compare byte for byte.
std::string formatFloat(float value) { return fmt::format("{}", value); }

std::string formatDouble(double value) { return fmt::format("{}", value); }

double asShownDouble(float value) { return std::strtod(formatFloat(value).c_str(), nullptr); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The written form alone, before any conversion: strtod would also take
// blanks, '+', "inf", "nan" and hexadecimal, none of which a person means.
bool plainDecimal(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// strtod and strtof report both overflow and underflow as ERANGE. A text
// holding only zeros ("0", "-0.0e5") is exactly zero and is no underflow.
double toDouble(const char* text, char** end) { return std::strtod(text, end); }
float toFloat(const char* text, char** end) { return std::strtof(text, end); }

template <class Number, Number (*convert)(const char*, char**)>
std::optional<Number> parseDecimal(std::string_view text) {
    if (!plainDecimal(text)) return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const Number value = convert(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parseDecimal<double, toDouble>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseDecimal<float, toFloat>(text); }

}  // namespace engine
