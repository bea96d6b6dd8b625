/*
 * Turns a tree of object descriptions into live scene objects in two phases. Building goes top
 * down: each object is created under its parent, gets its placement and components, and only then
 * are its children built. Fields that name other objects are queued on the way, and
 * resolveReferences fills them in a separate call once the objects they may name exist. A fault
 * goes to the engine with the file, object and field it concerns, and the work goes on with the
 * next item.
 */
#include "platform/ObjectBuilder.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

// Depth first, a parent before its children, so the first match in that order wins when names
// repeat.
GameObject* findInTree(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (GameObject* child : root.children())
        if (GameObject* found = findInTree(*child, name)) return found;
    return nullptr;
}

GameObject& ObjectBuilder::build(const ObjectDesc& desc, GameObject* parent) {
    return buildTree(desc, parent, nullptr);
}

GameObject& ObjectBuilder::buildTree(const ObjectDesc& desc, GameObject* parent, GameObject* root) {
    GameObject& object = scene_.createObject(desc.name, desc.tag, parent);
    object.setLocalPosition(desc.position);
    object.setLocalScale(desc.scale);
    object.setAnchor(desc.anchor);
    object.setActiveSelf(desc.active);
    // The outermost call passes no root, so the object it makes becomes the root its descendants
    // search for references.
    GameObject& top = root ? *root : object;
    addComponents(desc, object, top);
    for (const ObjectDesc& child : desc.children) buildTree(child, &object, &top);
    return object;
}

void ObjectBuilder::addComponents(const ObjectDesc& desc, GameObject& object, GameObject& root) {
    Engine& engine = scene_.engine();
    for (const ComponentDesc& cd : desc.components) {
        std::unique_ptr<Component> component = engine.registry().create(cd.type);
        if (!component) {
            engine.reportFault(desc.file + ": object \"" + desc.name + "\": unknown component type \"" + cd.type +
                               "\"");
            continue;
        }
        const std::string owner = desc.file + ": object \"" + desc.name + "\", " + cd.type;
        AssetFieldReader reader(cd.fields, engine.assets(), [&](const std::string& field, const std::string& m) {
            engine.reportFault(owner + "." + field + ": " + m);
        });
        // Binding comes before the two questions below, which ask what it left unused or
        // unresolved.
        component->bind(reader);
        for (const std::string& key : reader.unusedKeys())
            engine.reportFault(owner + ": unknown field \"" + key + "\"");
        // Only the root's address is kept, so the tree must still exist when resolveReferences
        // runs.
        for (const auto& reference : reader.pendingReferences()) pending_.push_back({reference, &root, owner});
        scene_.attach(object, std::move(component), engine.registry().canonicalName(cd.type));
    }
}

void ObjectBuilder::resolveReferences() {
    for (const Pending& p : pending_) {
        GameObject* found = findInTree(*p.root, p.reference.objectName);
        if (!found) found = scene_.findByName(p.reference.objectName);
        if (!found) {
            scene_.engine().reportFault(p.owner + "." + p.reference.field + ": there is no object named \"" +
                                        p.reference.objectName + "\"");
            continue;
        }
        // A reference wants either the object itself or a component on it; assignFrom answers
        // false when the object has none of the wanted type.
        if (p.reference.object) {
            *p.reference.object = ObjectRef(found);
        } else if (!p.reference.component->assignFrom(*found)) {
            scene_.engine().reportFault(p.owner + "." + p.reference.field + ": the object \"" +
                                        p.reference.objectName + "\" has no " +
                                        std::string(p.reference.component->wantedType()));
        }
    }
    pending_.clear();
}

}  // namespace engine
