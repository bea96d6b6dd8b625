#pragma once
// The first car line: cars tagged "car_0", 6 units a second against the
// road, in the lanes at depths 18 (far) and 9 (near); its first car starts
// where the line's own object stands.
#include "traffic/CarLine.h"

namespace trainride {

class Car_Script final : public CarLine {
public:
    static constexpr std::string_view kTypeName = "Car_Script";

    Car_Script() : CarLine({"car_0", 6, {-2.4f, 18, -3.07f, 9}, std::nullopt}) {}
};

}  // namespace trainride
