#pragma once
// Component classes by name. Each module registers its classes from one function
// (registerShellComponents(), registerPhysicsComponents(), ...) called by the app before content
// loads; add a class there, and content can name it.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentClass.h"

#include <cassert>
#include <deque>

namespace sq {

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class T> const ComponentClass& add(std::string name) {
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
