#include "platform/AssetContract.h"

namespace engine {

namespace {

const ObjectDesc* findObject(const std::vector<ObjectDesc>& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.name == name) return &o;
        if (const ObjectDesc* child = findObject(o.children, name)) return child;
    }
    return nullptr;
}

const ComponentDesc* findComponent(const ObjectDesc& object, const std::string& type) {
    for (const auto& c : object.components)
        if (c.type == type) return &c;
    return nullptr;
}

void objectsTagged(const std::vector<ObjectDesc>& objects, const std::string& tag, std::vector<std::string>& found) {
    for (const auto& o : objects) {
        if (o.tag == tag) found.push_back(o.name);
        objectsTagged(o.children, tag, found);
    }
}

class ContractChecker {
public:
    ContractChecker(const AssetLibrary& assets, std::vector<AssetProblem>& problems)
        : assets_(assets), problems_(problems) {}

    void check(const TemplateListRule& rule) {
        const SceneDesc* scene = assets_.findScene(rule.scene);
        const std::string where = "scene " + rule.scene + "/" + rule.object + " " + rule.component + "." + rule.field;
        if (!scene) return problem("", where, "there is no scene \"" + rule.scene + "\"");
        const ObjectDesc* holder = findObject(scene->objects, rule.object);
        if (!holder) return problem(scene->file, where, "the scene has no object \"" + rule.object + "\"");
        const ComponentDesc* component = findComponent(*holder, rule.component);
        if (!component) return problem(holder->file, where, "the object has no " + rule.component);
        const auto list = component->fields.find(rule.field);
        if (list == component->fields.end() || !list->is_array())
            return problem(holder->file, where, "needs a list of templates");
        if (list->size() < rule.atLeast)
            problem(holder->file, where,
                    "holds " + std::to_string(list->size()) + " templates; the game draws from " +
                        std::to_string(rule.atLeast));
        for (const auto& entry : *list)
            if (entry.is_string()) this->entry(rule, entry.get<std::string>(), where);
        std::vector<std::string> intruders;
        objectsTagged(scene->objects, rule.tag, intruders);
        for (const auto& name : intruders)
            problem(scene->file, "scene " + rule.scene + "/" + name,
                    "carries the tag \"" + rule.tag + "\", which only the objects of " + where + " may carry");
    }

private:
    void entry(const TemplateListRule& rule, const std::string& name, const std::string& where) {
        const ObjectDesc* templ = assets_.findTemplate(name);
        if (!templ) return;  // the field check reports a missing template
        const std::string here = "template/" + name;
        if (templ->tag != rule.tag)
            problem(templ->file, here,
                    "is in " + where + " and must carry the tag \"" + rule.tag + "\" (it carries \"" + templ->tag +
                        "\")");
        for (const auto& type : rule.carries)
            if (!findComponent(*templ, type)) problem(templ->file, here, "is in " + where + " and needs a " + type);
        for (const auto& named : rule.names) namedTemplate(named, *templ, here);
    }

    void namedTemplate(const NamedTemplateRule& rule, const ObjectDesc& templ, const std::string& here) {
        const ComponentDesc* component = findComponent(templ, rule.component);
        if (!component) return;
        const auto value = component->fields.find(rule.field);
        if (value == component->fields.end() || !value->is_string()) return;
        const ObjectDesc* named = assets_.findTemplate(value->get<std::string>());
        if (named && named->tag != rule.tag)
            problem(templ.file, here + " " + rule.component + "." + rule.field,
                    "names \"" + value->get<std::string>() + "\", which must carry the tag \"" + rule.tag + "\"");
    }

    void problem(const std::string& file, const std::string& where, const std::string& message) {
        problems_.push_back({file, where, message});
    }

    const AssetLibrary& assets_;
    std::vector<AssetProblem>& problems_;
};

}  // namespace

std::vector<AssetProblem> checkContract(const AssetLibrary& assets, const std::vector<TemplateListRule>& rules) {
    std::vector<AssetProblem> problems;
    ContractChecker checker(assets, problems);
    for (const auto& rule : rules) checker.check(rule);
    return problems;
}

}  // namespace engine
