#pragma once
// The second car line: cars tagged "car_1", 6.5 units a second against the
// road, in the lanes at depths 15 (far) and 11 (near); its first car starts
// at the left edge, so it is replaced at once by one driving right.
#include "traffic/CarLine.h"

namespace trainride {

class Car_Script2 final : public CarLine {
public:
    static constexpr std::string_view kTypeName = "Car_Script2";

    Car_Script2() : CarLine({"car_1", 6.5f, {-2.6f, 15, -2.9f, 11}, kLeftEdge}) {}
};

}  // namespace trainride
