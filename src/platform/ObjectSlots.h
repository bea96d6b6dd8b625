#pragma once
// The scene's objects by slot, each slot with the generation of the object
// in it. A reference holds a slot and a generation and follows them here: a
// slot given to a new object gets a new generation, so a reference to the
// object that was there answers null instead of the newcomer.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

struct ObjectSlots {
    std::vector<GameObject*> objects;
    std::vector<std::uint32_t> generations;

    // Inline: references are followed many times in every frame step.
    GameObject* at(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= objects.size() || generations[slot] != generation) return nullptr;
        return objects[slot];
    }
};

}  // namespace engine
