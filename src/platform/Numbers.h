#pragma once
// Numbers as people read them: the shortest text that gives the same float
// back ("0.005", "2", "6.02"), the way the game writes its status line and
// the dumps show fields; and numbers as people write them in scripts and on
// the command line.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string formatFloat(float value);
std::string formatDouble(double value);
// The double whose shortest text equals the float's (so 0.005f dumps as 0.005).
double asShownDouble(float value);

// A decimal number as written: an optional '-', digits with an optional '.',
// an optional exponent ("12", "-0.5", "6.02e23"). Nothing else is a number:
// no blanks, no '+', no "inf" or "nan", no hexadecimal. A value beyond the
// type's range, or so close to zero that it cannot be told from zero, is no
// number either, so what comes back is always finite and as written.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace engine
