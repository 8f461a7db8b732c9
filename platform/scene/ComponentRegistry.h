#pragma once
// Component classes by name. Each module registers its classes from its install function, called
// by the app before content loads; add a class there, and content can name it. A class's content
// name is its C++ name (className<T>()), so a module lists types only:
//   ComponentRegistry::global().addAll<Logic_3, SpawnKit_3, Touch_3>();
#include "platform/scene/ClassName.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentClass.h"

#include <cassert>
#include <deque>

namespace sq {

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class T> const ComponentClass& add(std::string name) {
        assert(find(name) == nullptr && "two component classes share one content name: rename one");
        ComponentClass& c = classes_.emplace_back();
        c.name = name;
        c.typeIndex = static_cast<int>(classes_.size()) - 1;
        componentTypeIndex<T> = c.typeIndex;
        c.create = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> builder(c);
        T::describe(builder);
        byName_[std::move(name)] = &c;
        return c;
    }

    // Under its C++ name, for the classes whose content name is the same.
    template <class T> const ComponentClass& add() { return add<T>(std::string(className<T>())); }
    template <class... T> void addAll() { (add<T>(), ...); }

    const ComponentClass* find(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    std::size_t size() const { return classes_.size(); }

private:
    std::deque<ComponentClass> classes_;
    StringMap<const ComponentClass*> byName_;
};

} // namespace sq
