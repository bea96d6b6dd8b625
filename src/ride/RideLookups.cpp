#include "ride/RideLookups.h"

#include "ride/GameControllerScript.h"

namespace trainride {

GameControllerScript& rideControllerOf(const engine::Scene& scene) {
    return scene.objectNamed("BgController").component<GameControllerScript>();
}

namespace {

// The first active object with the tag, found by the index, may be on its
// way out already: then the first one after it that is not.
engine::GameObject* remainingFrom(const engine::Scene& scene, engine::GameObject* first, std::string_view tag) {
    if (!first || !first->destroyPending()) return first;
    for (const auto& object : scene.objects())
        if (object->tag() == tag && !object->destroyPending() && object->activeInHierarchy()) return object.get();
    return nullptr;
}

}  // namespace

engine::GameObject* firstRemainingWithTag(const engine::Scene& scene, std::string_view tag) {
    return remainingFrom(scene, scene.findWithTag(tag), tag);
}

engine::GameObject* firstRemainingWithTag(engine::Scene& scene, engine::Scene::Tag& tag) {
    return remainingFrom(scene, scene.findWithTag(tag), tag.text());
}

void destroyFirstWithTag(engine::Scene& scene, std::string_view tag) {
    if (engine::GameObject* object = firstRemainingWithTag(scene, tag)) scene.destroy(*object);
}

void destroyFirstWithTag(engine::Scene& scene, engine::Scene::Tag& tag) {
    if (engine::GameObject* object = firstRemainingWithTag(scene, tag)) scene.destroy(*object);
}

void destroyAllWithTag(engine::Scene& scene, std::string_view tag) {
    while (engine::GameObject* object = firstRemainingWithTag(scene, tag)) scene.destroy(*object);
}

Draw drawAvoidingRepeat(engine::Random& random, int count, int previous) {
    Draw draw{random.range(0, count), false};
    if (draw.value == previous) draw = {random.range(0, count), true};
    return draw;
}

float scrollWithLandscape(engine::GameObject& object, float unitsPerSecond, float frameTime) {
    object.translate({unitsPerSecond * frameTime, 0, 0});
    return object.position().x;
}

void restoreTrainSize(const engine::Scene& scene) {
    if (engine::GameObject* train = firstRemainingWithTag(scene, "densha_0")) train->setLocalScale(kNormalTrainScale);
}

}  // namespace trainride
