#pragma once
// Numbers as people read them: the shortest text that gives the same float
// back ("0.005", "2", "6.02"), the way the game writes its status line and
// the dumps show fields.
#include <string>

namespace engine {

std::string formatFloat(float value);
std::string formatDouble(double value);
// The double whose shortest text equals the float's (so 0.005f dumps as 0.005).
double asShownDouble(float value);

}  // namespace engine
