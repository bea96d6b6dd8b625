/*
 * Moves values between a component's bound fields and JSON, and finds or calls its operations by
 * name. All of it works through Component::bind, which hands each field or operation to a Binder.
 * AssetFieldReader writes into the fields, leaves one alone when its JSON has the wrong type, and
 * lists object and component references for later. FieldWalker only reads, feeding dumpFields,
 * fieldValue and fieldNames through a callback. OperationFinder ignores fields and reacts to one
 * named operation.
 */
#include "platform/FieldBinding.h"

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using json = nlohmann::json;

// The JSON and the library are kept by reference, so both must outlive the reader.
AssetFieldReader::AssetFieldReader(const json& fields, const AssetLibrary& assets, ProblemSink problem)
    : fields_(fields), assets_(assets), problem_(std::move(problem)) {}

// Null means the asset does not set this field, and callers then leave its value alone. A key
// counts as used once taken, even if its value is wrong, so a bad value is not reported again as
// an unused key.
const json* AssetFieldReader::take(std::string_view name) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    if (problem_) used_.emplace_back(name);
    return &*it;
}

void AssetFieldReader::wrong(std::string_view name, const char* expected) {
    if (problem_) problem_(std::string(name), std::string("must be ") + expected);
}

// Call this after bind, when the fields have taken their keys. Without a problem sink used_ stays
// empty, so every key would come back as unused.
std::vector<std::string> AssetFieldReader::unusedKeys() const {
    std::vector<std::string> unused;
    if (!fields_.is_object()) return unused;
    for (const auto& [key, value] : fields_.items())
        if (std::find(used_.begin(), used_.end(), key) == used_.end()) unused.push_back(key);
    return unused;
}

void AssetFieldReader::field(std::string_view name, bool& value) {
    if (const json* j = take(name)) {
        if (j->is_boolean()) value = j->get<bool>();
        else wrong(name, "true or false");
    }
}

void AssetFieldReader::field(std::string_view name, int& value) {
    if (const json* j = take(name)) {
        // The range is checked before narrowing, so 2147483648, one past the largest 32-bit int,
        // is reported and not wrapped to a negative number. 3.0 is refused too, because the JSON
        // library stores it as a floating-point number.
        if (j->is_number_integer() && j->get<long long>() >= std::numeric_limits<int>::min() &&
            j->get<long long>() <= std::numeric_limits<int>::max())
            value = j->get<int>();
        else wrong(name, "a whole number");
    }
}

bool isFloatNumber(const json& value) {
    // Compared as double, where a number too big for float still has its real size. The type test
    // comes first because get<double> throws on a text or list.
    return value.is_number() && std::fabs(value.get<double>()) <= double(std::numeric_limits<float>::max());
}

void AssetFieldReader::field(std::string_view name, float& value) {
    if (const json* j = take(name)) {
        if (isFloatNumber(*j)) value = j->get<float>();
        else wrong(name, j->is_number() ? "a number from -3.4e38 to 3.4e38" : "a number");
    }
}

void AssetFieldReader::field(std::string_view name, double& value) {
    if (const json* j = take(name)) {
        if (j->is_number()) value = j->get<double>();
        else wrong(name, "a number");
    }
}

void AssetFieldReader::field(std::string_view name, std::string& value) {
    if (const json* j = take(name)) {
        if (j->is_string()) value = j->get_ref<const std::string&>();
        else wrong(name, "a text");
    }
}

void AssetFieldReader::field(std::string_view name, Vec3& value) {
    if (const json* j = take(name)) {
        // [3, 4] becomes (3, 4, 0): a missing z is set to 0, not left at its earlier value. One
        // bad entry rejects the whole vector, so it is never half written.
        if (j->is_array() && (j->size() == 2 || j->size() == 3) &&
            std::all_of(j->begin(), j->end(), [](const json& v) { return isFloatNumber(v); }))
            value = {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() == 3 ? (*j)[2].get<float>() : 0.0f};
        else wrong(name, "[x, y, z]");
    }
}

void AssetFieldReader::field(std::string_view name, ObjectRef& value) {
    if (const json* j = take(name)) {
        // The address of the field itself is stored, so the component must not move or go away
        // before the reference is resolved. Until then the field keeps its old value.
        if (j->is_null()) value.reset();
        else if (j->is_string()) pending_.push_back({&value, nullptr, j->get<std::string>(), std::string(name)});
        else wrong(name, "the name of an object");
    }
}

void AssetFieldReader::field(std::string_view name, AnyComponentRef& value) {
    if (const json* j = take(name)) {
        if (j->is_null()) value.reset();
        else if (j->is_string()) pending_.push_back({nullptr, &value, j->get<std::string>(), std::string(name)});
        else wrong(name, "the name of an object");
    }
}

// A JSON null empties the reference, while a wrong type or an unknown name leaves it as it was and
// is reported if there is a sink.
template <class Ref, class Find>
void AssetFieldReader::assetName(std::string_view name, const char* kind, Find find, Ref& out) {
    const json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
        out = Ref();
    } else if (!j->is_string()) {
        if (problem_) problem_(std::string(name), std::string("must name a ") + kind);
    } else if (Ref asset = find(j->get_ref<const std::string&>())) {
        out = asset;
    } else if (problem_) {
        problem_(std::string(name), std::string("names the unknown ") + kind + " \"" + j->get<std::string>() + "\"");
    }
}

// A template the library vouches for is read when it is first made.
TemplateRef AssetFieldReader::templateNamed(const std::string& name) const {
    if (const std::string* later = assets_.templateToReadLater(name)) return TemplateRef(assets_, *later);
    return TemplateRef(assets_.findTemplate(name));
}

void AssetFieldReader::field(std::string_view name, TemplateRef& value) {
    assetName(name, "template", [&](const std::string& n) { return templateNamed(n); }, value);
}

void AssetFieldReader::field(std::string_view name, std::vector<TemplateRef>& value) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array()) {
        wrong(name, "a list of template names");
        return;
    }
    // Cleared only now, so a value that is not a list leaves the old entries. Each JSON entry then
    // adds exactly one element, empty if null, wrong or unknown, to keep positions as in the
    // asset: ["a", 5, "b"] with both names known gives three elements, the middle one empty.
    value.clear();
    auto at = [&](std::size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
    for (std::size_t i = 0; i < j->size(); ++i) {
        const json& entry = (*j)[i];
        if (entry.is_null()) {
            value.emplace_back();
        } else if (!entry.is_string()) {
            if (problem_) problem_(at(i), "must name a template");
            value.emplace_back();
        } else if (TemplateRef named = templateNamed(entry.get_ref<const std::string&>())) {
            value.push_back(named);
        } else {
            if (problem_) problem_(at(i), "names the unknown template \"" + entry.get<std::string>() + "\"");
            value.emplace_back();
        }
    }
}

void AssetFieldReader::field(std::string_view name, ClipRef& value) {
    assetName(name, "clip", [&](const std::string& n) { return ClipRef(assets_.findClip(n)); }, value);
}

void AssetFieldReader::field(std::string_view name, PictureRef& value) {
    assetName(name, "picture", [&](const std::string& n) {
        // An object made in the middle of a frame names its picture here: a
        // picture the library vouches for is read when it is first needed.
        if (const std::string* later = assets_.pictureToReadLater(n)) return PictureRef(assets_, *later);
        return PictureRef(assets_.findPicture(n));
    }, value);
}

void AssetFieldReader::field(std::string_view name, AnimatorRef& value) {
    assetName(name, "animator", [&](const std::string& n) { return AnimatorRef(assets_.findAnimator(n)); }, value);
}

// --- dumping ---

json shownNumber(double value) {
    // Below 9e15 a double holds whole numbers exactly and the cast cannot overflow: 5.0 is shown
    // as 5, 2.5 stays 2.5 and -0.0 becomes 0. Infinity and NaN must not reach the cast; the JSON
    // library writes them as null.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15) return json(std::int64_t(value));
    return json(value);
}

// Widening 0.1f directly would show 0.10000000149011612, so the float goes through asShownDouble
// first.
json shownNumber(float value) { return shownNumber(asShownDouble(value)); }

json shownVector(Vec3 v) { return json::array({shownNumber(v.x), shownNumber(v.y), shownNumber(v.z)}); }

namespace {

json objectName(const GameObject* object) { return object ? json(object->name()) : json(nullptr); }

// Visits every field, handing its value as JSON to a callback.
class FieldWalker final : public Binder {
public:
    explicit FieldWalker(FunctionRef<void(std::string_view, json)> visit) : visit_(visit) {}
    void field(std::string_view n, bool& v) override { visit_(n, v); }
    void field(std::string_view n, int& v) override { visit_(n, v); }
    void field(std::string_view n, float& v) override { visit_(n, shownNumber(v)); }
    void field(std::string_view n, double& v) override { visit_(n, shownNumber(v)); }
    void field(std::string_view n, std::string& v) override { visit_(n, v); }
    void field(std::string_view n, Vec3& v) override {
        visit_(n, shownVector(v));
    }
    void field(std::string_view n, ObjectRef& v) override { visit_(n, objectName(v.get())); }
    void field(std::string_view n, AnyComponentRef& v) override { visit_(n, objectName(v.object())); }
    void field(std::string_view n, TemplateRef& v) override {
        visit_(n, v ? json(std::string(v.name())) : json(nullptr));
    }
    void field(std::string_view n, std::vector<TemplateRef>& v) override {
        json list = json::array();
        for (const auto& t : v) list.push_back(t ? json(std::string(t.name())) : json(nullptr));
        visit_(n, std::move(list));
    }
    void field(std::string_view n, ClipRef& v) override { visit_(n, v ? json(std::string(v.name())) : json(nullptr)); }
    void field(std::string_view n, PictureRef& v) override { visit_(n, v ? json(std::string(v.name())) : json(nullptr)); }
    void field(std::string_view n, AnimatorRef& v) override { visit_(n, v ? json(v->name) : json(nullptr)); }
    // A state is text computed on the spot. It reaches the callback like a field, so dumps and
    // name lists include it, though AssetFieldReader has no override to read it back.
    void state(std::string_view n, FunctionRef<std::string()> describe) override { visit_(n, describe()); }

private:
    FunctionRef<void(std::string_view, json)> visit_;
};

// Finds an operation by name and calls it (once).
class OperationFinder final : public Binder {
public:
    // A null argument asks for the form without a parameter, a non-null one for the form taking an
    // int. Only the pointer is kept, so the int must live until bind returns.
    OperationFinder(std::string_view wanted, const int* argument) : wanted_(wanted), argument_(argument) {}
    bool found() const { return found_; }
    bool call = true;

    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, ObjectRef&) override {}
    void field(std::string_view, AnyComponentRef&) override {}
    void field(std::string_view, TemplateRef&) override {}
    void field(std::string_view, std::vector<TemplateRef>&) override {}
    void field(std::string_view, ClipRef&) override {}
    void field(std::string_view, PictureRef&) override {}
    void field(std::string_view, AnimatorRef&) override {}
    void operation(std::string_view name, FunctionRef<void()> fn) override {
        // The first match wins: found_ blocks a second operation bound under the same name.
        if (found_ || argument_ || name != wanted_) return;
        found_ = true;
        // The operation runs while bind is still on the stack, so it must not destroy the
        // component.
        if (call) fn();
    }
    void operation(std::string_view name, FunctionRef<void(int)> fn) override {
        if (found_ || !argument_ || name != wanted_) return;
        found_ = true;
        if (call) fn(*argument_);
    }

private:
    std::string_view wanted_;
    const int* argument_;
    bool found_ = false;
};

}  // namespace

nlohmann::ordered_json dumpFields(Component& component) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // ordered_json keeps the order of insertion, where plain json would sort by name.
    auto keep = [&](std::string_view name, json value) { fields[std::string(name)] = std::move(value); };
    FieldWalker walker(keep);
    component.bind(walker);
    return fields;
}

bool fieldValue(Component& component, std::string_view field, json& out) {
    bool found = false;
    auto pick = [&](std::string_view name, json value) {
        // Later fields are still visited after a match but cannot replace it. Without a match, out
        // keeps what the caller put there.
        if (!found && name == field) {
            out = std::move(value);
            found = true;
        }
    };
    FieldWalker walker(pick);
    component.bind(walker);
    return found;
}

std::vector<std::string> fieldNames(Component& component) {
    std::vector<std::string> names;
    auto collect = [&](std::string_view name, json) { names.emplace_back(name); };
    FieldWalker walker(collect);
    component.bind(walker);
    return names;
}

bool hasOperation(Component& component, std::string_view operation) {
    int zero = 0;
    // Each finder sees only one of the two forms, so both are tried. The zero is never passed to
    // an operation; its address just selects the int form.
    OperationFinder plain(operation, nullptr), withArgument(operation, &zero);
    plain.call = withArgument.call = false;
    component.bind(plain);
    component.bind(withArgument);
    return plain.found() || withArgument.found();
}

bool callOperation(Component& component, std::string_view operation) {
    // The result is also false when the name exists only as an operation taking an int.
    OperationFinder finder(operation, nullptr);
    component.bind(finder);
    return finder.found();
}

bool callOperation(Component& component, std::string_view operation, int argument) {
    OperationFinder finder(operation, &argument);
    component.bind(finder);
    return finder.found();
}

}  // namespace engine
