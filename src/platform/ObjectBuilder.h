#pragma once
// Builds scene objects from their descriptions: the objects, their
// components with the fields the assets set, then the references between
// objects, which are found by name once the whole tree exists (inside the
// new tree first, then in the scene).
#include "platform/FieldBinding.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
struct ObjectDesc;

class ObjectBuilder {
public:
    explicit ObjectBuilder(Scene& scene) : scene_(scene) {}
    // The object keeps the description's local placement under the parent.
    GameObject& build(const ObjectDesc& desc, GameObject* parent);
    void resolveReferences();
    bool hasPendingReferences() const { return !pending_.empty(); }

private:
    struct Pending {
        AssetFieldReader::PendingReference reference;
        GameObject* root;
        std::string owner;  // for messages
    };
    GameObject& buildTree(const ObjectDesc& desc, GameObject* parent, GameObject* root);
    void addComponents(const ObjectDesc& desc, GameObject& object, GameObject& root);

    Scene& scene_;
    std::vector<Pending> pending_;
};

// Finds an object by name in a tree (the root included), active or not.
GameObject* findInTree(GameObject& root, std::string_view name);

}  // namespace engine
