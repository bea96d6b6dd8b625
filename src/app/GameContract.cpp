/*
 * Builds a fresh list of rules on each call, one for each template list that the vehicles and
 * surprise characters of MainScene draw from. The values in a rule go by position, so their order
 * within the braces counts.
 */
#include "app/GameContract.h"

namespace trainride {

std::vector<engine::TemplateListRule> gameContract() {
    std::vector<engine::TemplateListRule> rules;

    // Road cars and the bus
    rules.push_back({"MainScene", "CarObject", "Car_Script", "car", 60, "car_0", {"car_tap", "Button", "SoundPlayer"}, {}});
    rules.push_back({"MainScene", "CarObject2", "Car_Script2", "car", 60, "car_1", {"car_tap", "Button", "SoundPlayer"}, {}});
    // The number is how many entries are drawn from the list, here 3 against 60 for the cars. The
    // bus is the only rule with its last list filled.
    rules.push_back({"MainScene", "BusObject", "bus_Script", "car", 3, "bus",
                     {"bus_tap", "Animator", "Button", "SoundPlayer"},
                     {{"bus_tap", "BusStop", "busStop"}, {"bus_tap", "BusStopBtn", "tomari"}}});

    // Sirens, works vehicles and surprise characters
    rules.push_back({"MainScene", "KinkyuObject", "kinkyu_Script", "car", 3, "kinkyu",
                     {"kinkyu_tap", "Animator", "Button"}, {}});
    rules.push_back({"MainScene", "WorkObject", "work_Script", "car", 10, "work", {"work_tap", "Button"}, {}});
    rules.push_back({"MainScene", "DonguriObject", "donguri_Script", "car", 3, "donguri",
                     {"donguri_tap", "Button", "SoundPlayer"}, {}});

    return rules;
}

}  // namespace trainride
