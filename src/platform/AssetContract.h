#pragma once
// What a game relies on in its assets beyond the fields its components
// bind: that a list of templates on a scene object holds enough entries,
// that every entry carries the tag its object is found by and the
// components that make it work, that the templates those entries name in
// their own fields carry their tags, and that no object of the scene itself
// takes a tag that only the list's objects may carry. The game declares the
// rules; `trainride check-assets` applies them.
#include "platform/Assets.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A template that the entries name in one of their components' fields.
struct NamedTemplateRule {
    std::string component;
    std::string field;
    std::string tag;  // the tag the named template carries
};

struct TemplateListRule {
    std::string scene;
    std::string object;     // the scene object holding the list
    std::string component;  // its component type
    std::string field;      // the field with the list of templates
    std::size_t atLeast = 1;
    std::string tag;                  // every entry carries it, and no scene object does
    std::vector<std::string> carries;  // component types every entry has
    std::vector<NamedTemplateRule> names;
};

std::vector<AssetProblem> checkContract(const AssetLibrary& assets, const std::vector<TemplateListRule>& rules);

}  // namespace engine
