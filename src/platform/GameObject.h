#pragma once
// A scene object: a name, an optional tag, an active flag, a place in the
// hierarchy with a local position and scale, and its components. There is
// no rotation: a child's world position is its parent's world position plus
// the local position scaled by the parent's world scale. A child of a
// canvas may be anchored to its edge or corner: its local position is then
// where the reference window puts it, and the canvas moves it on from there.
#include "platform/Anchor.h"
#include "platform/Component.h"
#include "platform/FieldRecording.h"
#include "platform/ObjectIndex.h"
#include "platform/Refs.h"
#include "platform/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Canvas;
class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    Scene& scene() const { return *scene_; }
    // Objects are numbered in creation order; "first" always means lowest number.
    std::uint64_t creationNumber() const { return number_; }

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and setParent: every component asks it
    // in every frame, so it is a flag, not a walk up the parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // A direct child by name, active or not; "a/b" walks down a path.
    GameObject* findChild(std::string_view name) const;
    void setParent(GameObject* parent, bool keepWorldPlacement);

    Vec3 localPosition() const { return lanes::vec3(localPosition_); }
    void setLocalPosition(Vec3 position) {
        localPosition_ = lanes::of(position);
        forgetPlacement();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        forgetPlacement();
    }
    // The world position and scale are kept once worked out, until the
    // object, a parent or a layout above it changes: most objects stand
    // still or move alone, and every child's placement starts from them.
    Vec3 position() const {
        if (!placementKnown_) locate();
        return lanes::vec3(worldPosition_);
    }
    void setPosition(Vec3 position);
    // Whether position() and worldScale() answer without working anything out.
    bool placementKnown() const { return placementKnown_; }
    // Counts the times the object's placement was forgotten. Read while the
    // placement is known: while the count stays the same the placement stays
    // known, and everything it rests on is as it was: the object's parents,
    // their positions and scales, the layout and reference size of a canvas
    // above it (see Canvas::bind), and the object's own scale and anchor.
    // Only the object's own moves (translate) change its position meanwhile.
    // A component that works something out from those keeps the count with
    // it and works it out again only when the count has moved on. An object
    // rebuilt in place from its template is a new object: counts from its
    // earlier life (its components are made again with it) say nothing.
    std::uint64_t placementVersion() const { return placementVersion_; }
    Vec3 worldScale() const {
        if (!placementKnown_) locate();
        return lanes::vec3(worldScale_);
    }
    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor anchor) {
        anchor_ = anchor;
        forgetPlacement();
    }
    // For what moves objects without their setters knowing: a canvas laid
    // out anew or given other reference sizes. The object and everything
    // under it work their placement out again when next asked.
    void forgetPlacement() {
        if (!placementKnown_) return;  // then nothing under it is known either
        placementKnown_ = false;
        ++placementVersion_;
        forgetChildrenPlacement();
    }
    // Moves along the object's own axes by a distance in world units; without
    // rotation these are the world axes. Inline: many objects move in every
    // frame step, and this saves each of them a call.
    void translate(Vec3 delta) { translateAndLocate(delta); }
    // translate, answering the world position it leads to: an object that
    // moves and then looks where it is works its parent's placement out once.
    // A root's world position is its local one: it moves inline. So does a
    // child without children whose placement and its parent's are known,
    // which is what moves under a parent in every frame step; the rest is
    // a call. Inline always: compilers weigh the lanes as more than they are.
    [[gnu::always_inline]] Vec3 translateAndLocate(Vec3 delta) {
        if (!parent_) {
            localPosition_ += lanes::of(delta);
            worldPosition_ = localPosition_;
            placementMoved();
            return lanes::vec3(localPosition_);
        }
        const lanes::Floats by = lanes::of(delta);
        if (!parent_->placementKnown_ || !placementKnown_ || !children_.empty())
            return lanes::vec3(translateUnderParent(by));
        return lanes::vec3(moveUnderPlacedParent(by, keptShift_));
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type: its name and then its exact
            // type tell at once, where a cast would walk the class hierarchy
            // comparing type names as text. Components are looked up on
            // their objects many times in every frame.
            constexpr std::string_view wanted = T::kTypeName;
            for (const auto& c : components_) {
                Component* component = c.get();
                const std::string_view name = component->typeName();
                // Names of the same length mostly differ in their first letter.
                if (name.size() != wanted.size() || name.front() != wanted.front()) continue;
                if (name == wanted && typeid(*component) == typeid(T)) return static_cast<T*>(component);
            }
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T& component() const {
        if (T* t = getComponent<T>()) return *t;
        throw MissingObject("object \"" + name_ + "\" has no " + std::string(T::kTypeName));
    }
    Component* componentOfType(std::string_view typeName) const;
    // The canvas on this object, if it is one: it lays out the object's
    // children. Kept as the components come, since every child asks for it
    // whenever its position is worked out.
    Canvas* canvas() const { return canvas_; }

    // Where the parent's layout moves the object from its local position, and
    // how much it grows it. Positions are worked out many times in every
    // frame, mostly for objects that no layout moves: those answer at once.
    Vec3 layoutShift() const {
        if (anchor_.centred() || !parent_ || !parent_->canvas_) return {};
        return anchoredShift();
    }
    float layoutGrowth() const {
        if (!anchor_.fill || !parent_ || !parent_->canvas_) return 1;
        return fillGrowth();
    }

private:
    friend class Scene;

    friend class ObjectBuilder;
    friend class ObjectRef;
    GameObject(Scene& scene, std::uint64_t number, std::string name, std::string tag);
    void setActiveSelf(bool active);  // without the scene's activation steps
    void refreshActiveInHierarchy();
    Vec3 anchoredShift() const;
    float fillGrowth() const;
    // Works out the world position and scale from the parent's, which are
    // kept too: a placement is known only while its parent's is.
    void locate() const;
    void forgetChildrenPlacement();
    // A child's move the whole way: the parent's placement or its own
    // worked out first or after, the children placed anew.
    [[gnu::noinline]] lanes::Floats translateUnderParent(lanes::Floats delta);
    // setPosition(position() + delta) under a parent whose placement is
    // known, with the parent's placement read once and the three axes
    // worked out at once; the layout's shift given. Sets the local and the
    // world position, answering the world one.
    lanes::Floats moveUnderPlacedParent(lanes::Floats delta, lanes::Floats shift) {
        using namespace lanes;
        const Floats parentPosition = parent_->worldPosition_;
        const Floats parentScale = parent_->worldScale_;
        const Floats world = parentPosition + localPosition_ * parentScale + delta;
        const Floats local = lanes::unscaled(world - parentPosition, parentScale);
        const Floats now = parentPosition + (local + shift) * parentScale;
        localPosition_ = local;
        worldPosition_ = now;
        return now;
    }
    // After a move that set the world position: the scale stays as it was,
    // so a known placement only takes the new position (and what lies under
    // it is placed anew); an unknown one is worked out, the position coming
    // out the same.
    void placementMoved() {
        if (!placementKnown_) locate();
        else if (!children_.empty()) forgetChildrenPlacement();
    }

    Scene* scene_;
    std::uint64_t number_;
    std::string name_;
    std::string tag_;
    // Their keys in the scene's indexes, taken when the object first joins it.
    ObjectIndex::Key nameKey_;
    ObjectIndex::Key tagKey_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // The positions and the world scale in lanes (see Vec3.h): they are
    // what every move and placement works from.
    lanes::Kept localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Anchor anchor_;
    mutable lanes::Kept worldPosition_{};
    mutable lanes::Kept worldScale_{1, 1, 1, 0};
    // The layout's shift as the placement was worked out with it: it rests
    // on what the placement rests on, so it holds while the placement is
    // known, and an object moved in every frame step need not ask its canvas.
    mutable lanes::Kept keptShift_{};
    mutable bool placementKnown_ = false;
    std::uint64_t placementVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Canvas* canvas_ = nullptr;
    // A template instance that can be rebuilt in place once destroyed, and
    // the memory its components held while it waits for that.
    const ObjectDesc* recyclableAs_ = nullptr;
    std::vector<void*> spareComponents_;
    FieldStorage spareFields_;
};

// --- component references, now that objects are complete ---

template <class T>
void ComponentRef<T>::set(T* component) {
    if (component)
        assign(&component->gameObject(), component);
    else
        reset();
}

template <class T>
bool ComponentRef<T>::assignFrom(GameObject& object) {
    T* c = object.getComponent<T>();
    if (!c) return false;
    assign(&object, c);
    return true;
}

template <class T>
std::string_view ComponentRef<T>::wantedType() const {
    return T::kTypeName;
}

}  // namespace engine
