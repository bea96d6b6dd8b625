#pragma once
// The scene's objects by slot, each slot with the generation of the object
// in it. A reference holds a slot and a generation and follows them here: a
// slot given to a new object gets a new generation, so a reference to the
// object that was there answers null instead of the newcomer. A slot, once
// given, stays in the table (an emptied slot is given again, never taken
// away), and emptying it moves its generation on.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

struct ObjectSlots {
    std::vector<GameObject*> objects;
    std::vector<std::uint32_t> generations;

    // Whether the object a slot and generation were taken from is still
    // there, for a slot that was given: it is in the table for good, so only
    // its generation is compared, and a match means the slot holds that very
    // object. Inline: references are followed many times in every frame step.
    bool holds(std::uint32_t givenSlot, std::uint32_t generation) const { return generations[givenSlot] == generation; }
};

}  // namespace engine
