#pragma once
// A scene: its objects in creation order, the indexes that find them, and
// the frame loop that runs their components.
//
// One frame: components queued for their start step start; every live
// component of an active object takes its frame step (components added
// during the frame wait for the next one); due timed routines resume; due
// delayed and repeating calls run; animations advance; then the objects
// destroyed during the frame go. Until then they can still be found, by
// name and by tag, as the game expects.
#include "platform/ComponentRegistry.h"
#include "platform/DelayedCalls.h"
#include "platform/FieldRecording.h"
#include "platform/FrameClock.h"
#include "platform/GameObject.h"
#include "platform/ObjectIndex.h"
#include "platform/ObjectSlots.h"
#include "platform/Refs.h"
#include "platform/RoutineScheduler.h"
#include "platform/StepList.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
struct ObjectDesc;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const FrameClock& clock() const { return clock_; }

    // --- objects ---
    GameObject& createObject(std::string name, std::string tag = {}, GameObject* parent = nullptr);
    // At the template's own placement, with no parent.
    GameObject& instantiate(const TemplateRef& templ);
    // Placed at a world position, with no parent.
    GameObject& instantiate(const TemplateRef& templ, Vec3 position);
    // Attached under a parent, keeping the template's own local placement.
    GameObject& instantiate(const TemplateRef& templ, GameObject& parent);
    template <class T>
    T& addComponent(GameObject& object) {
        auto owned = std::make_unique<T>();
        owned->framed_ = hasFrameStep<T>;
        owned->lateFramed_ = hasLateFrameStep<T>;
        owned->createStep_ = hasCreateStep<T>;
        owned->startStep_ = hasStartStep<T>;
        owned->destroyStep_ = hasDestroyStep<T>;
        T& c = *owned;
        attach(object, std::move(owned), T::kTypeName);
        lifecycleAfterBuild(object);
        return c;
    }
    void destroy(GameObject& object);

    GameObject* findByName(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    // For a tag looked up in every frame: its key, taken once, finds the
    // same objects without comparing text.
    using TagKey = ObjectIndex::Key;
    TagKey tagKey(std::string_view tag) { return byTag_.keyOf(tag); }
    GameObject* findWithTag(TagKey tag) const;
    GameObject& objectWithTag(TagKey tag) const;
    // A tag a component looks up in every frame, kept by the component: its
    // key is taken at the first lookup, and what a lookup found is kept until
    // an object with the tag comes, goes, or is switched on or off (in
    // itself or with a parent).
    class Tag {
    public:
        explicit Tag(std::string_view text) : text_(text) {}
        std::string_view text() const { return text_; }

    private:
        friend class Scene;
        std::string_view text_;
        const Scene* scene_ = nullptr;
        TagKey key_;
        GameObject* found_ = nullptr;
        std::uint64_t foundAt_ = 0;  // the tag's count of changes when found
    };
    // Inline: the road's vehicles, the rear train and the landscape's tiles
    // look theirs up in every frame step, mostly finding what they found.
    GameObject* findWithTag(Tag& tag) {
        if (tag.scene_ == this && tag.foundAt_ == byTag_.changes(tag.key_)) return tag.found_;
        return lookUp(tag);
    }
    GameObject& objectWithTag(Tag& tag) {
        if (GameObject* o = findWithTag(tag)) return *o;
        return objectWithTag(tag.key_);  // reports it
    }
    // As above, but a missing object is an error the engine reports.
    GameObject& objectNamed(std::string_view name) const;
    GameObject& objectWithTag(std::string_view tag) const;
    // Tags a component looks up together in every frame step (the
    // landscape's tiles, two a layer): what the lookups found is kept until
    // an object with any tag kept this way comes, goes, or is switched on or
    // off, which one count tells, so that frames where nothing of the sort
    // happened check once for all of them.
    template <std::size_t N>
    class Tags {
    public:
        explicit Tags(const std::array<std::string_view, N>& texts) : texts_(texts) {}
        std::string_view text(std::size_t i) const { return texts_[i]; }

    private:
        friend class Scene;
        std::array<std::string_view, N> texts_;
        const Scene* scene_ = nullptr;
        std::array<TagKey, N> keys_{};
        std::array<GameObject*, N> found_{};  // null where none was
        std::uint64_t foundAt_ = 0;           // the count of changes when found
    };
    // The first active object of each tag, or null.
    template <std::size_t N>
    const std::array<GameObject*, N>& findWithTags(Tags<N>& tags) {
        if (tags.scene_ != this || tags.foundAt_ != byTag_.watchedChanges()) lookUp(tags);
        return tags.found_;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t liveObjectCount() const;

    // --- frame loop, driven by the engine ---
    // Builds the scene's own objects from their descriptions, then runs every
    // creation step (lower creation order first) and every start step.
    void build(const std::vector<ObjectDesc>& objects);
    void step(double deltaTime);
    // The start steps still due. A frame begins with them; the engine also
    // runs them before input reaches a control, so that a control made since
    // the last frame answers a tap with the references its start step takes.
    void runPendingStarts();

    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& calls() { return calls_; }

    // --- used by the engine's building blocks ---
    // Every object and component reference follows its slot in this table.
    const ObjectSlots& objectSlots() const { return slots_; }
    void attach(GameObject& object, std::unique_ptr<Component> component, std::string_view typeName);
    void activationChanged(GameObject& object);
    // An object became active or inactive in the hierarchy: its started
    // components join or leave the steps of every frame.
    void activeInHierarchyChanged(GameObject& object);
    // Runs a piece of game code, reporting a failure instead of letting it
    // end the game (a missing object, a missing template).
    template <class F>
    void guarded(const Component* who, F&& body);

private:
    friend class ObjectBuilder;
    GameObject& newObject(std::string name, std::string tag);
    GameObject& enlist(std::unique_ptr<GameObject> owned);
    void enlist(Component& component);
    GameObject& instantiateUnder(const TemplateRef& templ, GameObject* parent, const Vec3* position);
    // Template instances of a single object without references are kept when
    // destroyed and rebuilt in place by the next instantiation of their
    // template: a new object to the game, with no allocation.
    void markRecyclable(GameObject& root, const ObjectDesc& desc, bool hasReferences);
    // The instance rebuilt, placed and through its creation steps, or null.
    GameObject* revive(const ObjectDesc& desc, GameObject* parent, const Vec3* position);
    bool recyclable(const GameObject& object) const;
    void recycle(std::unique_ptr<GameObject>& owned);
    void lifecycleAfterBuild(GameObject& root);
    void createAll(GameObject& root, bool sorted);
    void createComponent(Component& c);
    void queueStart(Component& c);
    void joinSteps(Component& c);
    void runFrameSteps();
    void advanceAnimations();
    void flushDestroyed();
    void flushAlone(GameObject& object);
    // What the components that went were on: only those lists are swept.
    struct Leaving {
        std::uint64_t firstComponent;  // the first place they may have had
        bool framed = false;
        bool lateFramed = false;
        bool startWaiting = false;
        void add(const Component& c);
    };
    void leaveSteps(const Leaving& went);
    void remove(GameObject& object);
    void report(const Component* who, std::exception_ptr failure) const;
    void callOperation(Component& target, std::string_view operation);
    TagKey keyOf(Tag& tag) {
        if (tag.scene_ != this) takeKey(tag);
        return tag.key_;
    }
    void takeKey(Tag& tag);
    GameObject* lookUp(Tag& tag);
    template <std::size_t N>
    [[gnu::noinline]] void lookUp(Tags<N>& tags) {
        if (tags.scene_ != this) {
            for (std::size_t i = 0; i < N; ++i) {
                tags.keys_[i] = tagKey(tags.texts_[i]);
                byTag_.watch(tags.keys_[i]);
            }
            tags.scene_ = this;
        }
        for (std::size_t i = 0; i < N; ++i) tags.found_[i] = findWithTag(tags.keys_[i]);
        tags.foundAt_ = byTag_.watchedChanges();
    }


    Engine* engine_;
    std::string name_;
    int buildIndex_;
    FrameClock clock_;
    std::uint64_t nextNumber_ = 1;
    std::uint64_t nextEnlisted_ = 1;
    // Before the objects: a routine a component holds unstarted gives its
    // frame back to the scheduler's memory when the component goes.
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    StepList frameSteps_;  // those whose frame step runs, in the same order
    StepList lateSteps_;   // those whose late frame step runs
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    ObjectIndex byName_;
    ObjectIndex byTag_;

    ObjectSlots slots_;
    std::vector<std::uint32_t> freeSlots_;
    // Instances kept for rebuilding, by the component types of their
    // templates: templates of the same shape (vehicles that differ in their
    // pictures and sounds) share them.
    using Shape = std::vector<const ComponentRegistry::Type*>;
    struct Kept {
        std::vector<std::unique_ptr<GameObject>> instances;
        // Whether a template of the shape gives its components texts or
        // lists: only then is their memory taken from an instance kept.
        bool takesTexts = false;
        // Whether all its components are of plain values, so stay as they
        // are while an instance waits (see Component::kPlainValues).
        bool allPlain = false;
        // The components in the order of their creation steps, and the
        // place of the canvas among them (-1: none).
        std::vector<std::uint32_t> creationSequence;
        int canvasAt = -1;
    };
    std::map<Shape, Kept> recycled_;
    // What each such template gives its components, taken from its first
    // instance, its shape, and the index keys of its name and tag.
    struct TemplateMemory {
        std::vector<FieldRecording> fields;
        // For each component of a plain-valued type, one with the template's
        // values, never in the scene; null for the others.
        std::vector<std::unique_ptr<Component>> plain;
        const Shape* types = nullptr;
        Kept* kept = nullptr;
        ObjectIndex::Key nameKey;
        ObjectIndex::Key tagKey;
    };
    std::unordered_map<const ObjectDesc*, TemplateMemory> templateMemory_;
    // The memory of a template, or null. The one asked last is kept at hand:
    // a template is mostly made again and again (a label redrawn in every
    // frame), and an entry of the map stays where it is once made.
    TemplateMemory* memoryOf(const ObjectDesc* desc);
    const ObjectDesc* lastTemplate_ = nullptr;
    TemplateMemory* lastMemory_ = nullptr;
    std::vector<Component*> creating_;  // creation steps waiting to run, shared by nested builds

    DelayedCalls calls_;
    bool building_ = false;
};

template <class F>
void Scene::guarded(const Component* who, F&& body) {
    try {
        body();
    } catch (...) {
        report(who, std::current_exception());
    }
}

}  // namespace engine
