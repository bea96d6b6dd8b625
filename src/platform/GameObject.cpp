/*
 * Keeps a scene object's active state, its place in the hierarchy and its world placement
 * consistent. Active state is pushed down: a change refreshes the flag of each child it affects
 * and tells the scene. Placement is pulled up: changes just forget the kept world values, and the
 * next question makes locate() work them out from the parent's. Code that changes a parent, scale
 * or anchor must therefore forget the placement afterwards.
 */
#include "platform/GameObject.h"

#include "platform/Canvas.h"
#include "platform/Scene.h"

#include <algorithm>
#include <new>

namespace engine {

GameObject::GameObject(Scene& scene, std::uint64_t number, std::string name, std::string tag)
    : scene_(&scene), number_(number), name_(std::move(name)), tag_(std::move(tag)) {}

GameObject::~GameObject() {
    // These blocks are raw memory whose components are already gone, so they are freed without
    // running destructors.
    for (void* storage : spareComponents_) ::operator delete(storage);
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    setActiveSelf(active);
    scene_->activationChanged(*this);
}

void GameObject::setActiveSelf(bool active) {
    active_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Stored before the children are visited, since each of them reads its parent's flag.
    activeInHierarchy_ = now;
    scene_->activeInHierarchyChanged(*this);
    for (GameObject* child : children_) child->refreshActiveInHierarchy();
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path finds nothing rather than the object itself.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // an object cannot go under its own child
    // Where it stands now matters only when it is to stay there.
    const Vec3 world = keepWorldPlacement ? position() : Vec3{};
    // Both world values must be read before parent_ changes, as they are worked out through the
    // old parent.
    const Vec3 worldScaleNow = keepWorldPlacement ? worldScale() : Vec3{};
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    forgetPlacement();
    refreshActiveInHierarchy();
    if (keepWorldPlacement) {
        setPosition(world);
        localScale_ = parent_ ? unscaled(worldScaleNow, parent_->worldScale()) : worldScaleNow;
        // The new parent's canvas may grow the object, and locate() multiplies by that growth, so
        // it is divided out here: 3 with a growth of 1.5 is stored as 2.
        const float growth = layoutGrowth();
        localScale_ = {localScale_.x / growth, localScale_.y / growth, localScale_.z};
        forgetPlacement();
    }
}

void GameObject::locate() const {
    if (parent_) {
        const Vec3 parentPosition = parent_->position(), parentScale = parent_->worldScale();
        const float growth = layoutGrowth();
        const Vec3 shift = layoutShift();
        keptShift_ = lanes::of(shift);
        // The shift is added before scaling, so it is in the parent's units: parent at 10 with
        // scale 2, local 3 and shift 1 give 10 + (3 + 1) * 2 = 18.
        worldPosition_ = lanes::of(parentPosition + scaled(localPosition() + shift, parentScale));
        worldScale_ = lanes::of(scaled({localScale_.x * growth, localScale_.y * growth, localScale_.z}, parentScale));
    } else {
        keptShift_ = lanes::Kept{};
        worldPosition_ = localPosition_;
        worldScale_ = lanes::of(localScale_);
    }
    placementKnown_ = true;
}

void GameObject::forgetChildrenPlacement() {
    for (GameObject* child : children_) child->forgetPlacement();
}

Vec3 GameObject::anchoredShift() const { return parent_->canvas_->shiftFor(anchor_); }

float GameObject::fillGrowth() const { return parent_->canvas_->growthFor(anchor_); }

void GameObject::setPosition(Vec3 world) {
    localPosition_ = lanes::of(parent_ ? unscaled(world - parent_->position(), parent_->worldScale()) - layoutShift() : world);
    forgetPlacement();
}

lanes::Floats GameObject::translateUnderParent(lanes::Floats delta) {
    // moveUnderPlacedParent reads the parent's kept values directly, so they must be worked out
    // first.
    if (!parent_->placementKnown_) parent_->locate();
    const lanes::Floats shift = placementKnown_ ? keptShift_ : lanes::of(layoutShift());
    const lanes::Floats now = moveUnderPlacedParent(delta, shift);
    placementMoved();
    return now;
}

Component* GameObject::componentOfType(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace engine
