/*
 * Hands a component's requests to the scene its object belongs to, which keeps the routines and
 * delayed calls. All but routineMemoryOf follow object_ unchecked, so they need a component
 * already attached to an object.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
RoutineMemory* routineMemoryOf(const Component& owner) {
    return owner.object_ ? &owner.scene().routines().memory() : nullptr;
}
void Component::startRoutine(Routine routine) { scene().routines().start(*this, std::move(routine)); }
void Component::invoke(std::string_view operation, double delaySeconds) {
    // The period of 0 makes this a one-time call.
    scene().calls().add(*this, operation, delaySeconds, 0);
}
void Component::invokeRepeating(std::string_view operation, double firstDelaySeconds, double periodSeconds) {
    scene().calls().add(*this, operation, firstDelaySeconds, periodSeconds);
}
void Component::log(std::string_view line) const { engine().log(line); }

}  // namespace engine
