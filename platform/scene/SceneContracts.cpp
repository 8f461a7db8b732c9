// A check gathers every object of the built scene (active or not) once, with sets of their names
// and tags, then answers each need from them; a template named by in() or inKit() is built once
// per check on a scratch engine that lives until the check ends, and gathered the same way.
// Component needs test each candidate's components as getComponent<T> does, so a class derived
// from T counts. A missing name one or two edits away from one that is there is said with it, as
// the likely misspelling.
#include "platform/scene/SceneContracts.h"

#include "platform/scene/ComponentClass.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace sq {

namespace {

constexpr const char* kAssetKindName[] = {"template",      "material", "clip",
                                          "animation set", "picture",  "particle settings"};

// What a tree of objects holds.
struct Holdings {
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> tags;
    std::vector<SceneObject> objects;

    void gather(SceneObject object) {
        names.insert(object.name());
        tags.insert(object.tag());
        objects.push_back(object);
        for (int i = 0; i < object.childCount(); ++i) {
            gather(object.child(i));
        }
    }
    // Whether an object that `matches` holds a component of the need's class.
    template <class Match> bool holds(const SceneContract::Need& need, Match matches) const {
        return std::any_of(objects.begin(), objects.end(), [&](const SceneObject& object) {
            return matches(object) && std::any_of(object.components().begin(), object.components().end(),
                                                  [&](const Component* c) { return need.isClass(*c); });
        });
    }
};

// Edits (insertions, deletions, changes, ignoring case) that turn A into B.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// ` but one named "Portholes"` for the closest of NAMES to WANTED that looks like a misspelling
// of it (one edit, two for longer names; another number of a numbered name is not one), else
// nothing.
std::string closeTo(const std::string& wanted, const std::set<std::string, std::less<>>& names,
                    const char* what) {
    const std::size_t allowed = wanted.size() >= 8 ? 2 : 1;
    const std::string* best = nullptr;
    std::size_t bestDistance = allowed + 1;
    const auto stem = [](std::string_view name) {
        return name.substr(0, name.find_last_not_of("0123456789") + 1);
    };
    for (const std::string& name : names) {
        // "Mask2" is Mask1's sibling, not its misspelling
        if (stem(name) == stem(wanted) && name.size() > stem(name).size() &&
            wanted.size() > stem(wanted).size()) {
            continue;
        }
        const std::size_t distance = editDistance(wanted, name);
        if (distance < bestDistance) {
            best = &name;
            bestDistance = distance;
        }
    }
    return best == nullptr ? "" : std::string(" but one ") + what + " \"" + *best + "\"";
}

// The line for one missing need, without its file, place and template; empty when the need is met.
std::string missing(const SceneContract::Need& need, const Holdings& held, const ContentLibrary& content) {
    using Kind = SceneContract::NeedKind;
    const std::string quoted = "\"" + need.name + "\"";
    switch (need.kind) {
    case Kind::Object:
        return held.names.contains(need.name)
                   ? ""
                   : "no object " + quoted + closeTo(need.name, held.names, "named");
    case Kind::Tag:
        return held.tags.contains(need.name)
                   ? ""
                   : "no object tagged " + quoted + closeTo(need.name, held.tags, "tagged");
    case Kind::Component:
        if (need.name.empty()) {
            return held.holds(need, [](const SceneObject&) { return true; })
                       ? ""
                       : "no object with a " + need.componentClass;
        }
        if (!held.names.contains(need.name)) {
            return "no object " + quoted + closeTo(need.name, held.names, "named");
        }
        return held.holds(need, [&](const SceneObject& o) { return o.name() == need.name; })
                   ? ""
                   : "object " + quoted + " has no " + need.componentClass;
    case Kind::TaggedComponent:
        if (!held.tags.contains(need.name)) {
            return "no object tagged " + quoted + closeTo(need.name, held.tags, "tagged");
        }
        return held.holds(need, [&](const SceneObject& o) { return o.tag() == need.name; })
                   ? ""
                   : "object tagged " + quoted + " has no " + need.componentClass;
    case Kind::Asset:
        return content.hasAsset(need.asset, need.name)
                   ? ""
                   : std::string("no ") + kAssetKindName[static_cast<std::size_t>(need.asset)] + " " +
                         quoted + closeTo(need.name, content.assetNames(need.asset), "named");
    }
    return "";
}

} // namespace

SceneContracts& SceneContracts::global() {
    static SceneContracts contracts;
    return contracts;
}

void SceneContracts::add(SceneContract contract) {
    remove(contract.module());
    contracts_.push_back(std::move(contract));
}

void SceneContracts::remove(std::string_view module) {
    std::erase_if(contracts_, [&](const SceneContract& c) { return c.module() == module; });
}

std::vector<std::string> SceneContracts::check(std::string_view sceneName, const Scene& scene,
                                               ContentLibrary& content) const {
    std::vector<std::string> lines;
    const std::string file = std::string(sceneName) + ".json: ";

    // What the scene holds
    Holdings inScene;
    for (const ObjectId root : scene.roots()) {
        inScene.gather(scene.handle(root));
    }

    // What a copy of each named template holds, built when first asked for; nullptr when it
    // cannot be, with the fault the first time the template is not there
    Engine scratch(ContentLibrary::empty());
    std::map<std::string, Holdings, std::less<>> inTemplates;
    std::set<std::string, std::less<>> broken;
    const auto copyOf = [&](const std::string& name, std::string& fault) -> const Holdings* {
        if (const auto it = inTemplates.find(name); it != inTemplates.end()) {
            return &it->second;
        }
        if (!broken.insert(name).second) {
            return nullptr;
        }
        SceneObject root;
        if (!content.hasAsset(AssetKind::Template, name)) {
            fault = "no template \"" + name + "\"";
            return nullptr;
        }
        if (!content.buildTemplate(scratch.scene(), name, root, false).ok()) {
            return nullptr; // the template's own check names the fault
        }
        broken.erase(name);
        Holdings& held = inTemplates[name];
        held.gather(root);
        return &held;
    };

    // The templates a need is looked for in: its own, or those its kit's field names
    const auto templatesOf = [&](const SceneContract::Need& need, std::string& fault) {
        std::vector<std::string> names;
        if (!need.inTemplate.empty()) {
            names.push_back(need.inTemplate);
            return names;
        }
        const auto kit = std::find_if(inScene.objects.begin(), inScene.objects.end(), [&](SceneObject o) {
            return std::any_of(o.components().begin(), o.components().end(),
                               [&](const Component* c) { return need.isKit(*c); });
        });
        if (kit == inScene.objects.end()) {
            return names; // a need on the kit's object says so
        }
        const Component& component = **std::find_if(kit->components().begin(), kit->components().end(),
                                                    [&](const Component* c) { return need.isKit(*c); });
        const FieldDesc* field = component.componentClass().field(need.kitField);
        if (field == nullptr) {
            fault = need.kitClass + " has no field \"" + need.kitField + "\" to name templates";
            return names;
        }
        const nlohmann::json value = field->write(component);
        for (const nlohmann::json& name : value.is_array() ? value : nlohmann::json::array({value})) {
            if (name.is_string() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name.get<std::string>());
            }
        }
        return names;
    };

    for (const SceneContract& contract : contracts_) {
        const bool played = std::any_of(inScene.objects.begin(), inScene.objects.end(), [&](SceneObject o) {
            return std::any_of(o.components().begin(), o.components().end(),
                               [&](const Component* c) { return contract.marks(*c); });
        });
        if (!played) {
            continue;
        }
        for (const SceneContract::Need& need : contract.needs()) {
            const std::string tail = " (" + need.place + "; scene contract of " + contract.module() + ")";
            if (need.inTemplate.empty() && need.isKit == nullptr) {
                if (const std::string line = missing(need, inScene, content); !line.empty()) {
                    lines.push_back(file + line + tail);
                }
                continue;
            }
            std::string fault;
            const std::vector<std::string> templates = templatesOf(need, fault);
            if (!fault.empty()) {
                lines.push_back(file + fault + tail);
            }
            const std::string of = need.isKit != nullptr ? " of " + need.kitClass + "." + need.kitField : "";
            for (const std::string& name : templates) {
                fault.clear();
                const Holdings* held = copyOf(name, fault);
                if (held == nullptr) {
                    if (!fault.empty()) {
                        lines.push_back(file + fault + of + tail);
                    }
                    continue;
                }
                if (const std::string line = missing(need, *held, content); !line.empty()) {
                    lines.push_back(file + line + " in template \"" + name + "\"" + of + tail);
                }
            }
        }
    }
    return lines;
}

} // namespace sq
