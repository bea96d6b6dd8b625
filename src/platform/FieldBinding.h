#pragma once
// The binders that work over a component's bound fields and operations.
#include "platform/Binder.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;
class Component;

// Fills fields from an asset's JSON. Templates, clips, pictures and animators
// are looked up at once; objects and components are named and found once the
// whole object tree exists (see pendingReferences).
class AssetFieldReader final : public Binder {
public:
    using ProblemSink = std::function<void(const std::string& field, const std::string& message)>;
    // Without a problem sink the reader is quiet: it reports nothing and does
    // not keep track of the keys it used (for fields read once already).
    AssetFieldReader(const nlohmann::json& fields, const AssetLibrary& assets, ProblemSink problem);

    struct PendingReference {
        ObjectRef* object = nullptr;
        AnyComponentRef* component = nullptr;
        std::string objectName;
        std::string field;
    };
    const std::vector<PendingReference>& pendingReferences() const { return pending_; }
    // Keys of the JSON that no bound field took: misspelt or unknown fields.
    std::vector<std::string> unusedKeys() const;

    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, double& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, Vec3& value) override;
    void field(std::string_view name, ObjectRef& value) override;
    void field(std::string_view name, AnyComponentRef& value) override;
    void field(std::string_view name, TemplateRef& value) override;
    void field(std::string_view name, std::vector<TemplateRef>& value) override;
    void field(std::string_view name, ClipRef& value) override;
    void field(std::string_view name, PictureRef& value) override;
    void field(std::string_view name, AnimatorRef& value) override;

private:
    const nlohmann::json* take(std::string_view name);
    void wrong(std::string_view name, const char* expected);
    // A reference to a named asset; `find` answers a reference, empty when
    // there is no such asset.
    template <class Ref, class Find>
    void assetName(std::string_view name, const char* kind, Find find, Ref& out);
    TemplateRef templateNamed(const std::string& name) const;

    const nlohmann::json& fields_;
    const AssetLibrary& assets_;
    ProblemSink problem_;
    std::vector<std::string> used_;
    std::vector<PendingReference> pending_;
};

// A JSON number that a float can hold (1e39 is a number, but not a float).
bool isFloatNumber(const nlohmann::json& value);

// Numbers as dumps show them: whole values as whole numbers, others in the
// shortest form that reads back the same.
nlohmann::json shownNumber(float value);
nlohmann::json shownNumber(double value);
nlohmann::json shownVector(Vec3 value);

// Every bound field as JSON, in binding order, as dumps show them.
nlohmann::ordered_json dumpFields(Component& component);
// One bound field as JSON; false when the component has no such field.
bool fieldValue(Component& component, std::string_view field, nlohmann::json& out);
// The names of every bound field.
std::vector<std::string> fieldNames(Component& component);

// Operations by name. The int form calls an operation that takes a whole number.
bool hasOperation(Component& component, std::string_view operation);
bool callOperation(Component& component, std::string_view operation);
bool callOperation(Component& component, std::string_view operation, int argument);

}  // namespace engine
