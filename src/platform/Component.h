#pragma once
// A component gives a scene object its behaviour. The scene runs its steps:
// creation (once, when its object first becomes active), start (once, before
// its first frame step), the frame step (every frame while active), and the
// destroy step (when its object goes).
//
// Every component class names itself with a static kTypeName; assets create
// components by that name.
#include "platform/Binder.h"
#include "platform/FrameClock.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class AssetRules;
class Engine;
class GameObject;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    virtual ~Component() = default;

    // A type whose members are all plain values (nothing pointing into the
    // component itself, nothing its constructor or destructor does beyond
    // them) says so: an instance of its template rebuilt in place is then
    // given the template's values by one assignment from a kept component
    // that has them, instead of being destroyed, made and given its values
    // one by one.
    static constexpr bool kPlainValues = false;

    virtual void bind(Binder&) {}
    // What the component needs of the assets beyond its fields (how many
    // templates, their tags and components, the scene objects it looks up),
    // for the asset check; called with the fields read from the assets.
    virtual void requireAssets(AssetRules&) const {}
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    // After every frame step, routine and call of the frame: for work that
    // must see the frame's final state (animations advance here).
    virtual void onLateFrame() {}
    virtual void onDestroy() {}

    std::string_view typeName() const { return typeName_; }
    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    bool created() const { return created_; }
    bool started() const { return started_; }

protected:
    // Assigning a component of a plain-valued type gives it the other's
    // values only: its place in the scene and its steps stay its own.
    Component& operator=(const Component&) { return *this; }

    // Seconds since the previous frame.
    float deltaTime() const { return float(clock_->deltaTime); }
    void startRoutine(Routine routine);
    // Calls one of this component's bound operations after a delay, or after
    // a first delay and then every period.
    void invoke(std::string_view operation, double delaySeconds);
    void invokeRepeating(std::string_view operation, double firstDelaySeconds, double periodSeconds);
    void log(std::string_view line) const;

private:
    friend class Scene;
    friend class ComponentRegistry;
    friend RoutineMemory* routineMemoryOf(const Component& owner);
    friend class Animator;
    friend class RoutineScheduler;
    friend class DelayedCalls;
    friend class StepList;
    GameObject* object_ = nullptr;
    const FrameClock* clock_ = nullptr;  // the scene's: frame steps ask it for the frame time
    std::string_view typeName_;
    // Whether the type has a frame step or a late frame step of its own: the
    // scene visits only the components that do.
    bool framed_ = true;
    bool lateFramed_ = true;
    // The same for its creation, start and destroy steps: a component
    // without one of its own is not called for it.
    bool createStep_ = true;
    bool startStep_ = true;
    bool destroyStep_ = true;
    // Animators are nearly all the late frame steps, and the scene advances
    // each of them in every frame: it does so inline, without a virtual call.
    bool animator_ = false;
    std::uint64_t enlisted_ = 0;  // the scene's lists keep components in this order
    int creationOrder_ = 0;       // the type's, as registered (lower creation steps first)
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool ended_ = false;
    // Whether it ever started a routine or asked for a delayed call: only
    // then has the scene any of those to end when it goes.
    bool timed_ = false;
};

template <class T>
constexpr bool hasFrameStep = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
template <class T>
constexpr bool hasLateFrameStep = !std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>;
template <class T>
constexpr bool hasCreateStep = !std::is_same_v<decltype(&T::onCreate), void (Component::*)()>;
template <class T>
constexpr bool hasStartStep = !std::is_same_v<decltype(&T::onStart), void (Component::*)()>;
template <class T>
constexpr bool hasDestroyStep = !std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>;

}  // namespace engine

// Components reach their objects everywhere; the object's definition (with
// the component references' member functions) comes with this header.
#include "platform/GameObject.h"
