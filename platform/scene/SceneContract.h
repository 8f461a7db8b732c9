#pragma once
// What a module's code looks up by name in the scenes it plays: objects, tags, components, and
// assets (clips, templates, animation sets...), each with the place in code that needs it. A
// module plays the scenes that hold its marker component (its level controller, say); a scene
// without one is not its business (the menu, a test's stand-in scene). A module declares its
// contract next to its code and adds it to SceneContracts::global() from its install function:
//
//   auto contract = SceneContract::playedBy<Logic_1>("washing_machine");
//   contract.component<Animation>("Porthole", "Logic_1 opens its door")
//       .taggedComponent<Animation>("Machine", "Logic_1 turns the machine")
//       .tag("GameController", "Tip_1 finds the level controller")
//       .clip("PortholeOpen", "Logic_1 opens the door at the wash's end")
//       .inKit<SpawnKit_1>("mask").tag("Mask", "Logic_1 removes the mask after the wash");
//
// Objects are looked for in the scene as its file builds it (active or not, template instances
// included). Objects that code makes at run time from a template are covered by naming the
// template: after in("T"), the needs that follow are looked for in a copy of template T (and T
// itself must be there); after inKit<SpawnKit_1>("mask"), in a copy of each template that field
// of the scene's SpawnKit_1 names; in("") goes back to the scene. Asset names go through the
// scene's asset bindings, like every lookup while the scene runs.
//
// SceneContracts checks each scene of the build list against the contracts of the modules that
// play it, with one line per missing thing: `Game1.json: no object "Porthole" (Logic_1 opens its
// door; scene contract of washing_machine)`.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ClassName.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class SceneContract {
public:
    enum class NeedKind { Object, Tag, Component, TaggedComponent, Asset };
    // Whether a component is of the class a need names (or derives from it), as getComponent<T>.
    using ClassTest = bool (*)(const Component&);
    struct Need {
        NeedKind kind = NeedKind::Object;
        std::string name;           // object, tag or asset name; for a component its object or tag
        std::string componentClass; // Component needs: the class, for the message
        ClassTest isClass = nullptr;
        AssetKind asset = AssetKind::Template;
        // Where it is looked for: the scene itself when both are empty; else a copy of the template
        // `inTemplate`, or of each template the field `kitField` of the scene's kit names
        std::string inTemplate;
        std::string kitField;
        std::string kitClass;
        ClassTest isKit = nullptr;
        std::string place; // the code that needs it, "Logic_1 opens its door"
    };

    // The contract of `module` for every scene that holds a Marker (or a class derived from it).
    template <class Marker> static SceneContract playedBy(std::string module) {
        return SceneContract(std::move(module), className<Marker>(), &isA<Marker>);
    }

    // An object of that name.
    SceneContract& object(std::string name, std::string place);
    // An object with that tag.
    SceneContract& tag(std::string tag, std::string place);
    // An object of that name holds a T (or a class derived from it); with an empty name, any object.
    template <class T> SceneContract& component(std::string object, std::string place) {
        return add(NeedKind::Component, std::move(object), std::move(place), className<T>(), &isA<T>);
    }
    // An object with that tag holds a T (or a class derived from it).
    template <class T> SceneContract& taggedComponent(std::string tag, std::string place) {
        return add(NeedKind::TaggedComponent, std::move(tag), std::move(place), className<T>(), &isA<T>);
    }
    // An asset of that kind and name (through the scene's bindings).
    SceneContract& asset(AssetKind kind, std::string name, std::string place);
    SceneContract& clip(std::string name, std::string place) {
        return asset(AssetKind::Clip, std::move(name), std::move(place));
    }
    SceneContract& templateAsset(std::string name, std::string place) {
        return asset(AssetKind::Template, std::move(name), std::move(place));
    }
    // The needs that follow are looked for in a copy of template `name` ("" for the scene).
    SceneContract& in(std::string templateName);
    // ... in a copy of each template that the field `field` of the scene's Kit names (a template
    // or a list of them, as a kit names what code makes at run time).
    template <class Kit> SceneContract& inKit(std::string field) {
        scope_ = {};
        scope_.kitField = std::move(field);
        scope_.kitClass = className<Kit>();
        scope_.isKit = &isA<Kit>;
        return *this;
    }

    const std::string& module() const { return module_; }
    const std::string& markerClass() const { return markerClass_; }
    // Whether a scene that holds `component` is one this module plays.
    bool marks(const Component& component) const { return isMarker_(component); }
    const std::vector<Need>& needs() const { return needs_; }

private:
    SceneContract(std::string module, std::string_view markerClass, ClassTest isMarker)
        : module_(std::move(module)), markerClass_(markerClass), isMarker_(isMarker) {}
    template <class T> static bool isA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    SceneContract& add(NeedKind kind, std::string name, std::string place,
                       std::string_view componentClass = {}, ClassTest isClass = nullptr,
                       AssetKind asset = AssetKind::Template);

    std::string module_;
    std::string markerClass_;
    ClassTest isMarker_;
    std::vector<Need> needs_;
    Need scope_; // its scope fields only
};

} // namespace sq
