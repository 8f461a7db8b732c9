/*
 * Turns JSON object descriptions into live scene objects in two passes. addSceneObjects and
 * addTemplate make the objects, their placement and their components straight away, but queue
 * component fields in pending_ as pointers into the JSON. finish() reads those fields once the
 * objects they may refer to exist, ends the scene's build and, if asked, runs the create hooks.
 * Scopes decide where an object path in a field starts: at the scene's root for a scene document,
 * at the template's own object inside a template. On failure, abandon() discards the objects
 * listed in roots_.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/scene/ComponentRegistry.h"

#include <set>

namespace sq {

namespace {

// A key that some method here starts to read must also be added to this set, or checkObjectKeys
// rejects the description before that method sees it. "comment" is accepted and ignored.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",   "active",     "position",
                                                        "rotation", "scale", "components", "children",
                                                        "template", "set",   "base",       "comment"};

// The name a description goes by, for messages: its own, else UNNAMED (a template's object goes by
// the template's name) when it gives none; FALLBACK when it has a wrong one or none at all.
std::string nameForMessages(const nlohmann::json& desc, const std::string& unnamed,
                            const std::string& fallback) {
    // This runs while a fault is being reported, possibly before "name" has been checked, so the
    // type is tested first: get<std::string>() throws on a value that is not a string.
    const auto it = desc.find("name");
    if (it == desc.end()) {
        return unnamed.empty() ? fallback : unnamed;
    }
    return it->is_string() ? it->get<std::string>() : fallback;
}

// Every key of an object description (a plain object, an instance or a variant) is a known one,
// and "name" where given is a string. WHERE() names the description's place, made only for a fault.
template <class Where> Status checkObjectKeys(const nlohmann::json& desc, Where where) {
    // Callers make sure that desc is a JSON object first. Once this has passed, they can read
    // "name" with get<std::string>() without testing its type again.
    for (auto& [key, value] : desc.items()) {
        if (!kObjectKeys.contains(key)) {
            return Status::failure(where() + ": unknown key \"" + key + "\"");
        }
    }
    if (const auto it = desc.find("name"); it != desc.end() && !it->is_string()) {
        return Status::failure(where() + ": \"name\" must be a string, got " + it->dump());
    }
    return {};
}

std::string templateFile(const ContentLibrary& library, const std::string& name) {
    return library.assetPath(AssetKind::Template, name);
}

// Resolves references while fields are set: paths in content, nothing else.
class BuildContext : public FieldContext {
public:
    // One context serves one field: finish() makes it from the scope the field was written in.
    // With absolute set, root is not used.
    BuildContext(ContentLibrary& library, Scene& scene, ObjectId root, bool absolute)
        : library_(library), scene_(scene), root_(root), absolute_(absolute) {}

    // Null is a valid value and clears the reference, whereas a path that finds nothing is an
    // error. This must run after all objects are made, so that a field can name an object
    // described further down.
    Status resolveObject(const nlohmann::json& v, SceneObject& out) override {
        if (v.is_null()) {
            out = {};
            return {};
        }
        if (!v.is_string()) {
            return Status::failure("expected an object path, got " + v.dump());
        }
        const std::string path = v.get<std::string>();
        if (absolute_) {
            // findByPath also finds inactive objects, so a reference may point at something that
            // starts switched off.
            out = scene_.findByPath(path);
        } else if (path.empty() || path == ".") {
            out = scene_.handle(root_);
        } else {
            out = scene_.handle(root_).find(path);
        }
        // The hint about root paths is added only in a scene document when the path lacks its
        // leading slash: "Root/Child" gets it, "/Root/Child" does not. Testing for empty first
        // keeps path[0] meaningful.
        if (!out.valid()) {
            return Status::failure("no object \"" + path + "\"" +
                                   (absolute_ && (path.empty() || path[0] != '/')
                                        ? " (paths in a scene start at its root, like \"/Root/Child\")"
                                        : ""));
        }
        return {};
    }
    Status checkAsset(AssetKind kind, const std::string& name) override {
        return library_.checkAsset(kind, name);
    }

private:
    ContentLibrary& library_;
    Scene& scene_;
    ObjectId root_;
    bool absolute_;
};

} // namespace

Status SceneBuilder::fail(std::string message) {
    return Status::failure(std::move(message));
}

// The document must stay alive and unchanged until finish() has run, because pending_ keeps views
// of its keys and pointers to its values. Objects made by earlier calls on the same builder can be
// referred to as well, since nothing is resolved before finish().
Status SceneBuilder::addSceneObjects(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        return fail(file + ": expected {\"objects\": [...]}");
    }
    scopes_.push_back({{}, true});
    // Scopes are passed around as indices, not references: nested instances push to scopes_ while
    // this one is in use, and that may reallocate the vector.
    const int scope = static_cast<int>(scopes_.size()) - 1;
    for (const nlohmann::json& desc : document["objects"]) {
        SceneObject object;
        Status s = createObject(desc, {}, scope, file, "", object);
        // The object is recorded before the status is checked. createObject may fail after making
        // it, for example on a bad component, and abandon() can only discard what roots_ holds.
        if (object.valid()) {
            roots_.push_back(object);
        }
        if (!s.ok()) {
            return s;
        }
    }
    return {};
}

Status SceneBuilder::addTemplate(const std::string& name, SceneObject parent, SceneObject& root) {
    if (Status s = library_.checkAsset(AssetKind::Template, name); !s.ok()) {
        return s;
    }
    scopes_.push_back({{}, false});
    const int scope = static_cast<int>(scopes_.size()) - 1;
    // The parent's path only serves as a prefix for messages here; references inside the template
    // start at the template's object, not at the parent.
    Status s = expandTemplate(name, parent, scope, parent.valid() ? parent.path() : "", root);
    if (root.valid()) {
        roots_.push_back(root);
    }
    return s;
}

// A key that is present overwrites the value and an absent one leaves it alone. So the same method
// places a new object, a variant over its base and an instance over its template: an instance
// giving only "position" keeps the template's rotation and scale.
Status SceneBuilder::applyPlacement(const nlohmann::json& desc, SceneObject object,
                                    const std::string& where) {
    // tag, active, position, rotation (Euler degrees) and scale, all optional.
    if (auto it = desc.find("tag"); it != desc.end()) {
        if (!it->is_string()) {
            return fail(where + ".tag: expected a string");
        }
        object.setTag(it->get<std::string>());
    }
    Vec3 v;
    // Reading a Vec3 involves no object or asset references, so an empty context is enough and
    // these values can be set at once instead of waiting for finish().
    NullFieldContext none;
    if (auto it = desc.find("position"); it != desc.end()) {
        if (Status s = FieldTraits<Vec3>::read(*it, v, none); !s.ok()) {
            return fail(where + ".position: " + s.error);
        }
        object.setLocalPosition(v);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        if (Status s = FieldTraits<Vec3>::read(*it, v, none); !s.ok()) {
            return fail(where + ".rotation: " + s.error);
        }
        object.setLocalEulerAngles(v);
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        if (Status s = FieldTraits<Vec3>::read(*it, v, none); !s.ok()) {
            return fail(where + ".scale: " + s.error);
        }
        object.setLocalScale(v);
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        if (!it->is_boolean()) {
            return fail(where + ".active: expected true or false");
        }
        object.setActive(it->get<bool>());
    }
    return {};
}

// Components are made in list order and at once, so a later "set" can find them, but their fields
// wait in pending_. scope is the index of the scope whose paths those fields use.
Status SceneBuilder::addComponents(const nlohmann::json& desc, SceneObject object, int scope,
                                   const std::string& where) {
    const auto it = desc.find("components");
    if (it == desc.end()) {
        return {};
    }
    if (!it->is_array()) {
        return fail(where + ".components: expected a list");
    }
    for (const nlohmann::json& c : *it) {
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
            return fail(where + ".components: each component needs \"class\": \"<ClassName>\"");
        }
        const std::string className = c["class"].get<std::string>();
        const ComponentClass* cls = ComponentRegistry::global().find(className);
        if (cls == nullptr) {
            return fail(where + ": no component class \"" + className + "\"");
        }
        Component* component = scene_.addComponent(object, *cls);
        // The index is taken before the push, and all fields of this component share the one
        // message prefix. An index stays good when wheres_ grows, where a reference might not.
        const std::size_t place = wheres_.size();
        wheres_.push_back(where + "/" + className);
        for (auto& [key, value] : c.items()) {
            if (key == "class" || key == "comment") {
                continue;
            }
            // "enabled" belongs to every component rather than to a class's field list, so it is
            // applied here and does not go through cls.field() in finish().
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    return fail(wheres_[place] + ".enabled: expected true or false");
                }
                component->setEnabled(value.get<bool>());
                continue;
            }
            // The key is stored as a view of the JSON's own string. nlohmann::json keeps object
            // keys sorted, so the fields of one component are queued by name, not in the order
            // written in the file.
            pending_.push_back({component, key, &value, scope, place});
        }
    }
    return {};
}

// The object's path grows from parentPath: "" and "Root" give "/Root", and its child "Child" gives
// "/Root/Child". Descriptions with "template" branch off to createInstance, which can lead back
// here through expandTemplate.
Status SceneBuilder::createObject(const nlohmann::json& desc, SceneObject parent, int scope,
                                  const std::string& file, const std::string& parentPath, SceneObject& out,
                                  const std::string& unnamed) {
    if (!desc.is_object()) {
        return fail(file + ": " + (parentPath.empty() ? "/" : parentPath) +
                    ": expected an object description");
    }
    if (Status s = checkObjectKeys(
            desc, [&] { return file + ": " + parentPath + "/" + nameForMessages(desc, unnamed, "?"); });
        !s.ok()) {
        return s;
    }
    if (desc.contains("template")) {
        return createInstance(desc, parent, scope, file, parentPath, out, unnamed);
    }
    const auto given = desc.find("name");
    // A missing name is accepted only when the caller supplies one through unnamed, as
    // expandTemplate does with the template's name.
    if (given == desc.end() ? unnamed.empty() : !given->is_string()) {
        return fail(file + ": " + (parentPath.empty() ? "/" : parentPath) + ": an object needs a \"name\"");
    }
    const std::string name = given != desc.end() ? given->get<std::string>() : unnamed;
    const std::string path = parentPath + "/" + name;
    const std::string where = file + ": " + path;
    // out is set before the steps that can fail, so that the caller holds the half-made object and
    // can have it taken back.
    out = scene_.createObject(name, parent);
    // The first plain object made in a template's scope becomes its root. Parents are made before
    // their children, so the children find the root already set and leave it.
    if (scopes_[static_cast<std::size_t>(scope)].root.empty() &&
        !scopes_[static_cast<std::size_t>(scope)].absolute) {
        scopes_[static_cast<std::size_t>(scope)].root = out.id();
    }
    if (Status s = applyPlacement(desc, out, where); !s.ok()) {
        return s;
    }
    if (Status s = addComponents(desc, out, scope, where); !s.ok()) {
        return s;
    }
    return createChildren(desc, out, scope, file, path, where);
}

// Makes the template's object under parent, following "base" links recursively. depth_ counts the
// expansions now open, variants' bases included, so each return after the increment must lower it
// again; a missed one would use up the limit for later templates.
Status SceneBuilder::expandTemplate(const std::string& name, SceneObject parent, int scope,
                                    const std::string& parentPath, SceneObject& out) {
    const std::string file = templateFile(library_, name);
    // The check comes before the document is read, so a template that contains itself ends in an
    // error rather than endless recursion.
    if (++depth_ > kMaxTemplateDepth) {
        --depth_;
        return fail(file + ": templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                    " levels (does a template contain itself?)");
    }
    Status status;
    const nlohmann::json* doc = library_.document(AssetKind::Template, name, status);
    if (doc == nullptr) {
        --depth_;
        return status;
    }
    if (!doc->is_object()) {
        --depth_;
        return fail(file + ": expected one object description");
    }
    if (auto base = doc->find("base"); base != doc->end()) {
        // A variant: the base's object, then this file's own values on top.
        if (!base->is_string()) {
            --depth_;
            return fail(file + ": \"base\" must name a template");
        }
        // The variant branch does not pass its own document to createObject, so keys and the type
        // of "name" are checked here, before anything is made.
        if (Status s = checkObjectKeys(*doc, [&] { return file; }); !s.ok()) {
            --depth_;
            return s;
        }
        const std::string baseName = base->get<std::string>();
        if (Status s = library_.checkAsset(AssetKind::Template, baseName); !s.ok()) {
            --depth_;
            return fail(file + ": base: " + s.error);
        }
        // The base is expanded in the same scope, so paths in the base and in the variant start at
        // the same object. Its fields are queued first and the variant's after them, so when both
        // give a field, finish() reads the variant's value last.
        if (Status s = expandTemplate(baseName, parent, scope, parentPath, out); !s.ok()) {
            --depth_;
            return s;
        }
        const std::string where = file + ": " + parentPath + "/" + out.name();
        if (auto n = doc->find("name"); n != doc->end()) {
            out.setName(n->get<std::string>());
        }
        Status s = applyPlacement(*doc, out, where);
        if (s.ok()) {
            s = addComponents(*doc, out, scope, where);
        }
        // "set" comes after the variant's components and before its children, so it can reach the
        // former but not the latter.
        if (s.ok() && doc->contains("set")) {
            s = applySet((*doc)["set"], out, scope, where);
        }
        if (s.ok()) {
            // The name is asked for again because the variant may have renamed the object. With
            // base "Enemy" and variant "Boss", the children's paths run through "Boss" while where
            // still says "Enemy".
            s = createChildren(*doc, out, scope, file, parentPath + "/" + out.name(), where);
        }
        --depth_;
        return s;
    }
    // A template's object without a name of its own takes the template's; the pending values
    // point into the document cache, which lives as long as the library
    Status s = createObject(*doc, parent, scope, file, parentPath, out, name);
    if (s.ok()) {
        // This is written on the way out of the recursion: if the template's object is itself an
        // instance of another template, the outer name replaces the inner one.
        if (ObjectData* d = out.data()) {
            d->templateName = name;
        }
    }
    --depth_;
    return s;
}

// Two scopes are at work: the template's contents resolve paths from the instance's object, while
// the overrides and extra children written at the place of use resolve them in outerScope, like
// the text around them.
Status SceneBuilder::createInstance(const nlohmann::json& desc, SceneObject parent, int outerScope,
                                    const std::string& file, const std::string& parentPath, SceneObject& out,
                                    const std::string& unnamed) {
    if (!desc["template"].is_string()) {
        return fail(file + ": " + parentPath + ": \"template\" must name a template");
    }
    const std::string name = desc["template"].get<std::string>();
    if (Status s = library_.checkAsset(AssetKind::Template, name); !s.ok()) {
        return fail(file + ": " + parentPath + "/" + nameForMessages(desc, unnamed, name) + ": " + s.error);
    }
    scopes_.push_back({{}, false});
    const int scope = static_cast<int>(scopes_.size()) - 1;
    if (Status s = expandTemplate(name, parent, scope, parentPath, out); !s.ok()) {
        return s;
    }
    // createObject sets the root only for a plain object. A template whose object is itself an
    // instance opens a further scope for that one, so the root of this scope is fixed here, in
    // time for finish().
    scopes_[static_cast<std::size_t>(scope)].root = out.id();
    // The instance's own values: name, placement, overrides, extra children.
    if (auto n = desc.find("name"); n != desc.end()) {
        out.setName(n->get<std::string>());
    } else if (!unnamed.empty()) {
        out.setName(unnamed);
    }
    const std::string path = parentPath + "/" + out.name();
    const std::string where = file + ": " + path;
    if (Status s = applyPlacement(desc, out, where); !s.ok()) {
        return s;
    }
    if (auto set = desc.find("set"); set != desc.end()) {
        // Overrides are queued behind the template's own fields, so their values are read last.
        // Extra children are made afterwards, so a "set" path cannot name them.
        if (Status s = applySet(*set, out, outerScope, where); !s.ok()) {
            return s;
        }
    }
    return createChildren(desc, out, outerScope, file, path, where);
}

Status SceneBuilder::createChildren(const nlohmann::json& desc, SceneObject parent, int scope,
                                    const std::string& file, const std::string& path,
                                    const std::string& where) {
    const auto it = desc.find("children");
    if (it == desc.end()) {
        return {};
    }
    if (!it->is_array()) {
        return fail(where + ".children: expected a list");
    }
    for (const nlohmann::json& childDesc : *it) {
        SceneObject child;
        if (Status s = createObject(childDesc, parent, scope, file, path, child); !s.ok()) {
            return s;
        }
    }
    return {};
}

// "active" takes effect immediately, while field values are queued. Objects and components are
// looked up now, so a wrong path or class is reported here, but an unknown field name only in
// finish().
Status SceneBuilder::applySet(const nlohmann::json& set, SceneObject root, int scope,
                              const std::string& where) {
    // "<path>#<Class>.<field>": value, or "<path>#active": bool; <path> relative to the root.
    if (!set.is_object()) {
        return fail(where + ".set: expected {\"<path>#<Class>.<field>\": value}");
    }
    for (auto& [key, value] : set.items()) {
        const std::size_t hash = key.find('#');
        if (hash == std::string::npos) {
            return fail(where + ".set: \"" + key + "\" needs a '#' between the object path and the field");
        }
        const std::string path = key.substr(0, hash);
        const std::string target = key.substr(hash + 1);
        SceneObject object = path.empty() ? root : root.find(path);
        if (!object.valid()) {
            return fail(where + ".set: \"" + key + "\": no object \"" + path + "\" in the instance");
        }
        if (target == "active") {
            if (!value.is_boolean()) {
                return fail(where + ".set: \"" + key + "\": expected true or false");
            }
            object.setActive(value.get<bool>());
            continue;
        }
        const std::size_t dot = target.find('.');
        if (dot == std::string::npos) {
            return fail(where + ".set: \"" + key + "\": expected <Class>.<field> after '#'");
        }
        const std::string className = target.substr(0, dot);
        Component* component = object.getComponentByClass(className);
        if (component == nullptr) {
            return fail(where + ".set: \"" + key + "\": " + object.path() + " has no " + className);
        }
        wheres_.push_back(where + ".set " + object.path() + "/" + className);
        // The field name is a view into key, not into target, which is gone after this turn of the
        // loop. For "Arm/Hand#Light.color", hash is 8 and dot is 5, so the view starts at 8 + 1 +
        // 5 + 1 = 15, at "color".
        pending_.push_back(
            {component, std::string_view(key).substr(hash + 1 + dot + 1), &value, scope, wheres_.size() - 1});
    }
    return {};
}

Status SceneBuilder::finish(bool runHooks) {
    // Pass 2: every field, in order; the first fault takes the whole build back.
    Status status;
    for (const PendingField& p : pending_) {
        const ComponentClass& cls = p.component->componentClass();
        const FieldDesc* field = cls.field(p.field);
        if (field == nullptr) {
            std::string names;
            for (const FieldDesc& f : cls.fields) {
                names += (names.empty() ? "" : ", ") + f.name;
            }
            status = fail(wheres_[p.where] + ": no field \"" + std::string(p.field) + "\" on " + cls.name +
                          (names.empty() ? " (it has no fields)" : " (fields: " + names + ")"));
            break;
        }
        const Scope& scope = scopes_[static_cast<std::size_t>(p.scope)];
        BuildContext context(library_, scene_, scope.root, scope.absolute);
        // s.error[0] below is valid even for an empty message. An error that starts with '[' is an
        // index into a list and is joined directly to the field's name, as in "points[2]", while
        // others get ": " in between.
        if (Status s = field->read(*p.component, *p.value, context); !s.ok()) {
            status = fail(wheres_[p.where] + "." + std::string(p.field) + (s.error[0] == '[' ? "" : ": ") +
                          s.error);
            break;
        }
    }
    if (!status.ok()) {
        abandon();
        return status;
    }
    // The build is ended before the hooks run, so a component that an onCreate adds to an active
    // object gets its own onCreate at once.
    building_ = false;
    scene_.endBuild();
    // The list is moved out first, so abandon() called from here on finds nothing to discard and
    // leaves the finished objects alone.
    const std::vector<SceneObject> built = std::move(roots_);
    roots_.clear();
    if (runHooks) {
        for (SceneObject root : built) {
            scene_.runCreateHooks(root);
        }
    }
    return {};
}

// May be called more than once, or after a successful finish(): roots_ is then empty and building_
// false, so nothing is discarded and endBuild() is not called a second time, which would unbalance
// the scene's build depth.
void SceneBuilder::abandon() {
    for (SceneObject root : roots_) {
        scene_.discard(root);
    }
    roots_.clear();
    if (building_) {
        building_ = false;
        scene_.endBuild();
    }
}

} // namespace sq
