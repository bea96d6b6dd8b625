#pragma once
// References that components keep between frames. An object can be destroyed
// while others still point at it, so object references are checked handles:
// they answer null once their object is gone instead of dangling. Asset
// references (templates, clips) point into the asset library, which outlives
// every scene.
#include "platform/ObjectSlots.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class GameObject;
class Component;
class AssetLibrary;
struct ObjectDesc;
struct Clip;
struct PictureDesc;
struct AnimatorDesc;

// Thrown when a component uses a reference the scene did not provide. The
// engine catches it around every step, tap and routine, reports it and lets
// the rest of the game go on.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a live object converts to its handle

    GameObject* get() const { return live() ? slots_->objects[slot_] : nullptr; }
    // Whether the object is still there (the handle took its slot from the
    // live object, so the slot is one the scene gave).
    bool live() const { return slots_ && slots_->holds(slot_, generation_); }
    GameObject& operator*() const { return required(); }
    GameObject* operator->() const { return &required(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = ObjectRef(); }

private:
    GameObject& required() const;

    const ObjectSlots* slots_ = nullptr;  // the scene's
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The type-independent part of a component reference, for bindings.
class AnyComponentRef {
public:
    virtual ~AnyComponentRef() = default;
    // Takes the first component on the object that has the referenced type;
    // returns false (and keeps nothing) when there is none.
    virtual bool assignFrom(GameObject& object) = 0;
    virtual std::string_view wantedType() const = 0;
    // A reference holds a component exactly while it holds its object, which
    // lives while the component does: following it asks only whether the
    // object is still there.
    Component* component() const { return owner_.live() ? component_ : nullptr; }
    GameObject* object() const { return owner_.get(); }
    void reset() {
        owner_.reset();
        component_ = nullptr;
    }

protected:
    // Out of the way of the components' frame steps, which follow their
    // references many times.
    [[noreturn]] void missing() const;
    // For a reference followed as required: the component is never null
    // while its object is there, so that is the one test.
    bool holdsLive() const { return owner_.live(); }
    Component* held() const { return component_; }
    void assign(GameObject* owner, Component* component) {
        owner_ = ObjectRef(owner);
        component_ = component;
    }

private:
    ObjectRef owner_;
    Component* component_ = nullptr;
};

template <class T>
class ComponentRef final : public AnyComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) { set(component); }  // NOLINT

    void set(T* component);
    bool assignFrom(GameObject& object) override;
    std::string_view wantedType() const override;

    T* get() const { return static_cast<T*>(component()); }
    T* operator->() const { return &required(); }
    T& operator*() const { return required(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T& required() const {
        if (!holdsLive()) missing();
        return *static_cast<T*>(held());
    }
};

// An asset of the library named by a field, read the first time it is
// followed: the library gives out names of assets it knows to be sound
// without reading them (so following one finds it), and the name lives as
// long as the library. Template and picture references hold one.
template <class Asset>
class ReadOnFirstUse {
public:
    ReadOnFirstUse() = default;
    explicit ReadOnFirstUse(const Asset* asset) : asset_(asset) {}
    ReadOnFirstUse(const AssetLibrary& library, const std::string& name) : library_(&library), name_(&name) {}

    const Asset* get() const {
        if (!asset_ && name_) read();
        return asset_;
    }
    // The asset if it has been read, without reading it.
    const Asset* readAlready() const { return asset_; }
    explicit operator bool() const { return asset_ || name_; }
    // The name it was given, while it is not read yet (else null).
    const std::string* nameToRead() const { return asset_ ? nullptr : name_; }

private:
    void read() const;

    mutable const Asset* asset_ = nullptr;
    const AssetLibrary* library_ = nullptr;
    const std::string* name_ = nullptr;
};
// How each kind is found in the library (Refs.cpp).
template <>
void ReadOnFirstUse<ObjectDesc>::read() const;
template <>
void ReadOnFirstUse<PictureDesc>::read() const;

// A template reference may hold only the template's name, to be read the
// first time the reference is followed (as a picture reference may): most
// templates a scene's controls name are made only later in the run, if at
// all, and reading one costs far more than making its objects.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const ObjectDesc* desc) : desc_(desc) {}
    // A template of the library not read yet, which the library knows to be sound.
    TemplateRef(const AssetLibrary& library, const std::string& name) : desc_(library, name) {}

    const ObjectDesc* get() const { return desc_.get(); }
    const ObjectDesc& operator*() const;
    explicit operator bool() const { return bool(desc_); }
    // Without reading the template.
    std::string_view name() const;

private:
    ReadOnFirstUse<ObjectDesc> desc_;
};

class ClipRef {
public:
    ClipRef() = default;
    explicit ClipRef(const Clip* clip) : clip_(clip) {}
    const Clip* get() const { return clip_; }
    explicit operator bool() const { return clip_ != nullptr; }
    std::string_view name() const;

private:
    const Clip* clip_ = nullptr;
};

// A reference into the asset library by kind: pictures and animation state
// machines are named in assets the same way as clips.
template <class Asset>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(const Asset* asset) : asset_(asset) {}
    const Asset* get() const { return asset_; }
    const Asset* operator->() const { return asset_; }
    explicit operator bool() const { return asset_ != nullptr; }

private:
    const Asset* asset_ = nullptr;
};
using AnimatorRef = AssetRef<AnimatorDesc>;

// A picture reference may hold only the picture's name, to be read the first
// time the reference is followed. Reading a picture (its shapes and the box
// around them) costs more than anything else in building an object, and most
// objects of a run that draws nothing never look at theirs: a library that
// knows its pictures to be sound without reading them gives out such names.
class PictureRef {
public:
    PictureRef() = default;
    explicit PictureRef(const PictureDesc* picture) : picture_(picture) {}
    // A picture of the library not read yet, which the library knows to be sound.
    PictureRef(const AssetLibrary& library, const std::string& name) : picture_(library, name) {}

    const PictureDesc* get() const { return picture_.get(); }
    const PictureDesc* operator->() const { return get(); }
    // The picture if it has been read, without reading it: for a look in
    // every frame step that leaves the first reading to a slower way.
    const PictureDesc* readAlready() const { return picture_.readAlready(); }
    explicit operator bool() const { return bool(picture_); }
    // Without reading the picture.
    std::string_view name() const;

private:
    ReadOnFirstUse<PictureDesc> picture_;
};

}  // namespace engine
