#include "platform/Scene.h"

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/FieldBinding.h"
#include "platform/NewestLast.h"
#include "platform/ObjectBuilder.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      routines_(clock_, [this](const Component& owner, std::exception_ptr failure) { report(&owner, failure); }),
      calls_(clock_) {}

Scene::~Scene() {
    routines_.endAll();
    calls_.endAll();
    // The destroy steps of the whole scene; nothing destroyed now goes
    // anywhere else, since the scene itself is going.
    for (Component* c : components_) {
        if (c->created_ && !c->ended_) {
            c->ended_ = true;
            guarded(c, [c] { c->onDestroy(); });
        }
    }
    routines_.endAll();
}

// --- objects ---

namespace {

// Instances kept for rebuilding, at most, per shape of template.
constexpr std::size_t kRecycledPerShape = 16;

}  // namespace

GameObject& Scene::newObject(std::string name, std::string tag) {
    return enlist(std::unique_ptr<GameObject>(new GameObject(*this, nextNumber_++, std::move(name), std::move(tag))));
}

GameObject& Scene::enlist(std::unique_ptr<GameObject> owned) {
    GameObject& object = *owned;
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = std::uint32_t(slots_.objects.size());
        slots_.objects.push_back(nullptr);
        slots_.generations.push_back(1);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_.objects[slot] = &object;
    object.slot_ = slot;
    object.generation_ = slots_.generations[slot];
    // A rebuilt instance comes back with its template's name and tag, whose
    // keys it kept.
    if (object.nameKey_.entry < 0) object.nameKey_ = byName_.keyOf(object.name_);
    byName_.add(object.nameKey_, &object);
    if (!object.tag_.empty()) {
        if (object.tagKey_.entry < 0) object.tagKey_ = byTag_.keyOf(object.tag_);
        byTag_.add(object.tagKey_, &object);
    }
    objects_.push_back(std::move(owned));
    return object;
}

GameObject& Scene::createObject(std::string name, std::string tag, GameObject* parent) {
    GameObject& object = newObject(std::move(name), std::move(tag));
    if (parent) object.setParent(parent, false);
    return object;
}

void Scene::attach(GameObject& object, std::unique_ptr<Component> component, std::string_view typeName) {
    component->object_ = &object;
    component->typeName_ = typeName;
    component->creationOrder_ = engine_->registry().creationOrder(typeName);
    enlist(*component);
    object.components_.push_back(std::move(component));
    if (!object.canvas_) {
        object.canvas_ = object.getComponent<Canvas>();
        if (object.canvas_) object.forgetPlacement();  // the children are laid out anew
    }
}

GameObject& Scene::instantiate(const TemplateRef& templ) { return instantiateUnder(templ, nullptr, nullptr); }

GameObject& Scene::instantiate(const TemplateRef& templ, Vec3 position) {
    return instantiateUnder(templ, nullptr, &position);
}

GameObject& Scene::instantiate(const TemplateRef& templ, GameObject& parent) {
    return instantiateUnder(templ, &parent, nullptr);
}

GameObject& Scene::instantiateUnder(const TemplateRef& templ, GameObject* parent, const Vec3* position) {
    const ObjectDesc& desc = *templ;
    if (GameObject* revived = revive(desc, parent, position)) return *revived;
    ObjectBuilder builder(*this);
    GameObject& root = builder.build(desc, parent);
    markRecyclable(root, desc, builder.hasPendingReferences());
    if (position) root.setPosition(*position);
    builder.resolveReferences();
    lifecycleAfterBuild(root);
    return root;
}

// --- recycling of template instances ---

void Scene::markRecyclable(GameObject& root, const ObjectDesc& desc, bool hasReferences) {
    if (hasReferences || !desc.children.empty() || root.components_.size() != desc.components.size()) return;
    const ComponentRegistry& registry = engine_->registry();
    for (const ComponentDesc& cd : desc.components)
        if (!registry.find(cd.type)) return;
    root.recyclableAs_ = &desc;
    auto [entry, first] = templateMemory_.try_emplace(&desc);
    if (!first) return;
    TemplateMemory& memory = entry->second;
    Shape shape;
    for (const ComponentDesc& cd : desc.components) shape.push_back(registry.find(cd.type));
    memory.fields.reserve(root.components_.size());
    memory.plain.reserve(root.components_.size());
    bool takesTexts = false;
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        // What the template changes from a component just constructed.
        FieldRecording fields = FieldRecording::of(*root.components_[i]);
        std::unique_ptr<Component> constructed = registry.create(desc.components[i].type);
        fields.keepOnlyChangesFrom(FieldRecording::of(*constructed));
        if (shape[i]->assign) {
            // Made as a rebuilt one would be made the long way.
            fields.replayInto(*constructed);
            memory.plain.push_back(std::move(constructed));
        } else {
            takesTexts = takesTexts || fields.setsTextsOrLists();
            memory.plain.emplace_back();
        }
        memory.fields.push_back(std::move(fields));
    }
    auto [kept, newShape] = recycled_.try_emplace(std::move(shape));
    memory.types = &kept->first;
    memory.kept = &kept->second;
    if (newShape) {
        // What the instances of the shape take their creation steps in, and
        // where their canvas is, worked out once.
        std::vector<std::uint32_t>& sequence = memory.kept->creationSequence;
        sequence.reserve(root.components_.size());
        memory.kept->allPlain = std::all_of(memory.types->begin(), memory.types->end(),
                                            [](const ComponentRegistry::Type* type) { return type->assign != nullptr; });
        for (std::size_t i = 0; i < root.components_.size(); ++i) {
            sequence.push_back(std::uint32_t(i));
            if (root.components_[i].get() == static_cast<Component*>(root.canvas_)) memory.kept->canvasAt = int(i);
        }
        std::stable_sort(sequence.begin(), sequence.end(), [&root](std::uint32_t a, std::uint32_t b) {
            return root.components_[a]->creationOrder_ < root.components_[b]->creationOrder_;
        });
    }
    memory.kept->takesTexts = memory.kept->takesTexts || takesTexts;
    memory.nameKey = root.nameKey_;
    memory.tagKey = root.tagKey_;
}

bool Scene::recyclable(const GameObject& object) const {
    // Anything the game changed in its shape (a child attached, a component
    // added) makes it a different object from what its template builds.
    return object.recyclableAs_ && object.children_.empty() &&
           object.components_.size() == object.recyclableAs_->components.size();
}

Scene::TemplateMemory* Scene::memoryOf(const ObjectDesc* desc) {
    if (desc != lastTemplate_) {
        auto found = templateMemory_.find(desc);
        if (found == templateMemory_.end()) return nullptr;
        lastTemplate_ = desc;
        lastMemory_ = &found->second;
    }
    return lastMemory_;
}

void Scene::recycle(std::unique_ptr<GameObject>& owned) {
    const TemplateMemory& memory = *memoryOf(owned->recyclableAs_);
    Kept& kept = *memory.kept;
    if (kept.instances.size() >= kRecycledPerShape) return;
    GameObject& object = *owned;
    // Components of plain values stay where they are, to be made new there.
    if (!kept.allPlain) {
        object.spareComponents_.reserve(object.components_.size());
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            auto& c = object.components_[i];
            if ((*memory.types)[i]->assign) {
                object.spareComponents_.push_back(nullptr);
                continue;
            }
            if (kept.takesTexts) object.spareFields_.takeFrom(*c);
            Component* component = c.release();
            void* storage = dynamic_cast<void*>(component);
            component->~Component();
            object.spareComponents_.push_back(storage);
        }
        object.canvas_ = nullptr;
    }
    kept.instances.push_back(std::move(owned));
}

GameObject* Scene::revive(const ObjectDesc& desc, GameObject* parent, const Vec3* position) {
    const TemplateMemory* found = memoryOf(&desc);
    if (!found || found->kept->instances.empty()) return nullptr;
    const TemplateMemory& memory = *found;
    std::unique_ptr<GameObject> owned = std::move(memory.kept->instances.back());
    memory.kept->instances.pop_back();
    GameObject& object = *owned;
    if (object.recyclableAs_ != &desc) {  // made last from another template of the shape
        object.name_ = desc.name;
        object.tag_ = desc.tag;
    }
    object.recyclableAs_ = &desc;
    object.number_ = nextNumber_++;
    object.nameKey_ = memory.nameKey;
    object.tagKey_ = memory.tagKey;
    object.destroyPending_ = false;
    // Put straight where the template puts it: it has no children, and its
    // components are made again below, so nothing else moves or switches.
    object.parent_ = parent;
    object.active_ = desc.active;
    object.activeInHierarchy_ = desc.active && (!parent || parent->activeInHierarchy_);
    object.localPosition_ = lanes::of(desc.position);
    object.localScale_ = desc.scale;
    object.anchor_ = desc.anchor;
    object.placementKnown_ = false;
    enlist(std::move(owned));
    if (parent) parent->children_.push_back(&object);
    const ComponentRegistry& registry = engine_->registry();
    FieldStorage* spareFields = memory.kept->takesTexts ? &object.spareFields_ : nullptr;
    for (std::size_t i = 0; i < desc.components.size(); ++i) {
        const ComponentRegistry::Type& type = *(*memory.types)[i];
        if (type.assign) {
            Component& component = *object.components_[i];
            ComponentRegistry::renew(type, component, *memory.plain[i]);
            enlist(component);
            continue;
        }
        Component* component = registry.recreate(type, object.spareComponents_[i]);
        object.components_[i].reset(component);
        component->object_ = &object;
        component->typeName_ = type.name;
        enlist(*component);
        // The template's values, as its first instance took them, in the
        // memory the last instance's fields had.
        memory.fields[i].replayInto(*component, spareFields);
    }
    if (spareFields) spareFields->clear();
    object.spareComponents_.clear();
    const int canvasAt = memory.kept->canvasAt;
    object.canvas_ = canvasAt < 0 ? nullptr : static_cast<Canvas*>(object.components_[std::size_t(canvasAt)].get());
    if (position) object.setPosition(*position);
    // The creation steps, lower creation order first, as for any new
    // instance (a step may make the next component's step run already).
    if (object.activeInHierarchy_) {
        for (std::uint32_t i : memory.kept->creationSequence) {
            Component& c = *object.components_[i];
            if (!c.created_ && !c.ended_) createComponent(c);
        }
    }
    return &object;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
    for (GameObject* child : object.children_) destroy(*child);
}

GameObject* Scene::findByName(std::string_view name) const {
    const auto& named = byName_.find(name);
    return named.empty() ? nullptr : named.front();
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (GameObject* object : byTag_.find(tag))
        if (object->activeInHierarchy()) return object;
    return nullptr;
}

GameObject* Scene::findWithTag(TagKey tag) const {
    for (GameObject* object : byTag_.find(tag))
        if (object->activeInHierarchy()) return object;
    return nullptr;
}

GameObject& Scene::objectWithTag(TagKey tag) const {
    if (GameObject* o = findWithTag(tag)) return *o;
    return objectWithTag(byTag_.text(tag));  // reports it
}

void Scene::takeKey(Tag& tag) {
    tag.key_ = tagKey(tag.text_);
    tag.scene_ = this;
}

GameObject* Scene::lookUp(Tag& tag) {
    const TagKey key = keyOf(tag);
    tag.found_ = findWithTag(key);
    tag.foundAt_ = byTag_.changes(key);
    return tag.found_;
}

GameObject& Scene::objectNamed(std::string_view name) const {
    if (GameObject* o = findByName(name)) return *o;
    throw MissingObject("there is no object named \"" + std::string(name) + "\"");
}

GameObject& Scene::objectWithTag(std::string_view tag) const {
    if (GameObject* o = findWithTag(tag)) return *o;
    throw MissingObject("there is no active object tagged \"" + std::string(tag) + "\"");
}

std::size_t Scene::liveObjectCount() const {
    return std::size_t(std::count_if(objects_.begin(), objects_.end(),
                                     [](const auto& o) { return !o->destroyPending(); }));
}

// --- lifecycle ---

void Scene::build(const std::vector<ObjectDesc>& objects) {
    building_ = true;
    ObjectBuilder builder(*this);
    for (const ObjectDesc& desc : objects) builder.build(desc, nullptr);
    builder.resolveReferences();
    std::vector<Component*> waiting(components_.begin(), components_.end());
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Component* a, const Component* b) { return a->creationOrder_ < b->creationOrder_; });
    for (Component* c : waiting)
        if (!c->created_ && !c->ended_ && c->object_->activeInHierarchy()) createComponent(*c);
    runPendingStarts();
    building_ = false;
}

void Scene::lifecycleAfterBuild(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    createAll(root, true);
}

void Scene::createAll(GameObject& root, bool sorted) {
    // Creation steps may build more objects, whose own waiting components
    // go on the same list after these.
    const std::size_t first = creating_.size();
    auto collect = [&](auto& self, GameObject& o) -> void {
        if (!o.active_) return;
        for (auto& c : o.components_)
            if (!c->created_ && !c->ended_) creating_.push_back(c.get());
        for (GameObject* child : o.children_) self(self, *child);
    };
    collect(collect, root);
    const std::size_t last = creating_.size();
    if (sorted) {
        // Lower creation order first, collection order among equals: an
        // insertion sort, since a template brings only a few components.
        for (std::size_t i = first + 1; i < last; ++i) {
            Component* c = creating_[i];
            const int order = c->creationOrder_;
            std::size_t j = i;
            for (; j > first && creating_[j - 1]->creationOrder_ > order; --j)
                creating_[j] = creating_[j - 1];
            creating_[j] = c;
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        Component* c = creating_[i];
        if (!c->created_ && !c->ended_) createComponent(*c);
    }
    creating_.resize(first);
}

void Scene::createComponent(Component& c) {
    c.created_ = true;
    if (c.createStep_) guarded(&c, [&c] { c.onCreate(); });
    queueStart(c);
}

void Scene::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Scene::activationChanged(GameObject& object) {
    // Components of an object that becomes active for the first time take
    // their creation step now, and their start step before their first frame.
    if (object.activeInHierarchy()) createAll(object, true);
}

void Scene::runPendingStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        if (c->ended_ || c->started_) {
            pendingStarts_[i] = nullptr;
            continue;
        }
        if (!c->object_->activeInHierarchy()) continue;  // starts once activated
        c->started_ = true;
        joinSteps(*c);
        pendingStarts_[i] = nullptr;
        if (c->startStep_) guarded(c, [c] { c->onStart(); });
    }
    keepUnless(pendingStarts_, 0, [](const Component* c) { return c == nullptr; });
}

void Scene::enlist(Component& component) {
    component.enlisted_ = nextEnlisted_++;
    component.clock_ = &clock_;
    components_.push_back(&component);
}

void Scene::joinSteps(Component& c) {
    if (c.framed_) frameSteps_.add(c);
    if (c.lateFramed_) lateSteps_.add(c);
}

void Scene::activeInHierarchyChanged(GameObject& object) {
    // A lookup by its tag may find another object now.
    if (object.tagKey_.entry >= 0) byTag_.touch(object.tagKey_);
    const bool active = object.activeInHierarchy();
    for (auto& owned : object.components_) {
        // An instance being rebuilt in place is placed and switched before
        // its components are made again.
        if (!owned) continue;
        Component& c = *owned;
        if (!c.started_ || c.ended_) continue;  // not stepped either way
        if (active) {
            joinSteps(c);
        } else {
            if (c.framed_) frameSteps_.remove(c);
            if (c.lateFramed_) lateSteps_.remove(c);
        }
    }
}

void Scene::runFrameSteps() {
    // Newcomers wait for the next frame.
    frameSteps_.pass(nextEnlisted_, [this](Component& c) { guarded(&c, [&c] { c.onFrame(); }); });
}

void Scene::advanceAnimations() {
    const float seconds = float(clock_.deltaTime);  // what an animator's late step advances by
    if (lateSteps_.animatorsOnly()) {
        // Nothing joins or leaves the list on the way.
        for (Component* c : lateSteps_.components())
            guarded(c, [c, seconds] { static_cast<Animator*>(c)->advance(seconds); });
        return;
    }
    lateSteps_.pass(nextEnlisted_, [this, seconds](Component& c) {
        if (c.animator_) guarded(&c, [&c, seconds] { static_cast<Animator&>(c).advance(seconds); });
        else guarded(&c, [&c] { c.onLateFrame(); });
    });
}

void Scene::callOperation(Component& target, std::string_view operation) {
    if (target.ended_) return;
    guarded(&target, [&] {
        if (!engine::callOperation(target, operation))
            engine_->reportFault(std::string(target.typeName()) + " on \"" + target.gameObject().name() +
                                 "\" has no operation \"" + std::string(operation) + "\" to call");
    });
}

void Scene::step(double deltaTime) {
    clock_.frame++;
    clock_.deltaTime = deltaTime;
    clock_.time += deltaTime;
    runPendingStarts();
    runFrameSteps();
    routines_.resumeDue();
    calls_.runDue([this](Component& target, std::string_view operation) { callOperation(target, operation); });
    advanceAnimations();
    flushDestroyed();
}

void Scene::flushDestroyed() {
    if (destroyQueue_.empty()) return;
    // Destroy steps first: they may destroy more, which joins this flush.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* object = destroyQueue_[i];
        for (auto& c : object->components_) {
            if (c->ended_) continue;
            c->ended_ = true;
            if (c->created_ && c->destroyStep_) guarded(c.get(), [&c] { c->onDestroy(); });
            if (c->timed_) {
                routines_.endOwnedBy(*c);
                calls_.endOwnedBy(*c);
            }
        }
    }
    // A single object without children, the usual case (a label redrawn in
    // every frame, an effect), leaves each list it is on by itself.
    if (destroyQueue_.size() == 1 && destroyQueue_.front()->children_.empty()) {
        GameObject& object = *destroyQueue_.front();
        destroyQueue_.clear();
        flushAlone(object);
        return;
    }
    // The lists keep creation order, and what goes is mostly what came last:
    // each list is swept from the first place where something went, found
    // walking back from the end (no further than the sweep goes anyway); a
    // list that held nothing of what went is left alone.
    std::uint64_t firstObject = nextNumber_;
    Leaving went{nextEnlisted_};
    for (GameObject* object : destroyQueue_) {
        firstObject = std::min(firstObject, object->number_);
        for (auto& c : object->components_) went.add(*c);
        remove(*object);
    }
    destroyQueue_.clear();
    std::size_t from = components_.size();
    while (from > 0 && components_[from - 1]->enlisted_ >= went.firstComponent) --from;
    keepUnless(components_, from, [](const Component* c) { return c->ended_ && c->object_->destroyPending_; });
    leaveSteps(went);
    from = objects_.size();
    while (from > 0 && objects_[from - 1]->number_ >= firstObject) --from;
    for (std::size_t i = from; i < objects_.size(); ++i) {
        std::unique_ptr<GameObject>& o = objects_[i];
        if (o->destroyPending_ && recyclable(*o)) recycle(o);
    }
    keepUnless(objects_, from, [](const std::unique_ptr<GameObject>& o) { return !o || o->destroyPending_; });
}

void Scene::flushAlone(GameObject& object) {
    remove(object);
    Leaving went{nextEnlisted_};
    for (auto& c : object.components_) {
        went.add(*c);
        eraseNewestFirst(components_, c.get());
    }
    leaveSteps(went);
    std::size_t at = objects_.size();
    while (at > 0 && objects_[at - 1].get() != &object) --at;
    if (at == 0) return;
    std::unique_ptr<GameObject>& owned = objects_[at - 1];
    if (recyclable(object)) recycle(owned);
    objects_.erase(objects_.begin() + std::ptrdiff_t(at - 1));  // deletes it unless kept
}

void Scene::Leaving::add(const Component& c) {
    firstComponent = std::min(firstComponent, c.enlisted_);
    framed = framed || c.framed_;
    lateFramed = lateFramed || c.lateFramed_;
    startWaiting = startWaiting || (c.startQueued_ && !c.started_);
}

void Scene::leaveSteps(const Leaving& went) {
    auto gone = [](const Component* c) { return c->ended_ && c->object_->destroyPending_; };
    if (went.framed) frameSteps_.sweep(went.firstComponent, gone);
    if (went.lateFramed) lateSteps_.sweep(went.firstComponent, gone);
    if (went.startWaiting) std::erase_if(pendingStarts_, [](const Component* c) { return c->ended_; });
}

void Scene::remove(GameObject& object) {
    byName_.remove(object.nameKey_, &object);
    if (!object.tag_.empty()) byTag_.remove(object.tagKey_, &object);
    // A child is listed once, and what goes is mostly what came last (a
    // label redrawn in every frame among a canvas's many children).
    if (object.parent_ && !object.parent_->destroyPending_) eraseNewestFirst(object.parent_->children_, &object);
    slots_.objects[object.slot_] = nullptr;
    slots_.generations[object.slot_]++;
    freeSlots_.push_back(object.slot_);
}

void Scene::report(const Component* who, std::exception_ptr failure) const {
    std::string what = "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string where = who ? std::string(who->typeName()) + " on \"" + who->gameObject().name() + "\"" : "the game";
    engine_->reportFault(where + ": " + what);
}

}  // namespace engine
