#pragma once
// A component names its fields and operations once, in bind(). The same list
// fills fields from assets, shows them in dumps, lets an inspector (the sim
// runner) set them, checks assets, and finds operations by name for buttons,
// delayed calls and repeating calls.
#include "platform/FunctionRef.h"
#include "platform/Refs.h"
#include "platform/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Binder {
public:
    virtual ~Binder() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vec3& value) = 0;
    virtual void field(std::string_view name, ObjectRef& value) = 0;
    virtual void field(std::string_view name, AnyComponentRef& value) = 0;
    virtual void field(std::string_view name, TemplateRef& value) = 0;
    virtual void field(std::string_view name, std::vector<TemplateRef>& value) = 0;
    virtual void field(std::string_view name, ClipRef& value) = 0;
    virtual void field(std::string_view name, PictureRef& value) = 0;
    virtual void field(std::string_view name, AnimatorRef& value) = 0;

    // Run-time state that assets cannot set but dumps should show (a load in
    // progress, a handle of an outside service). The text is made on demand.
    virtual void state(std::string_view /*name*/, FunctionRef<std::string()> /*describe*/) {}

    // Operations that controls, delayed calls and repeating calls reach by name.
    virtual void operation(std::string_view /*name*/, FunctionRef<void()> /*call*/) {}
    virtual void operation(std::string_view /*name*/, FunctionRef<void(int)> /*call*/) {}
};

}  // namespace engine
