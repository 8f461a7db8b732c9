#pragma once
// What the engine knows of a component class: its name, how to make one, its public fields (read
// from content and by the driver) and its operations (bound to buttons, clip events and tween
// completions). A class fills this in its static `describe(ClassBuilder<T>&)`.
#include "platform/scene/FieldTraits.h"
#include "platform/scene/StringMap.h"

#include <functional>
#include <memory>

namespace sq {

class Component;

struct FieldDesc {
    std::string name;
    std::function<Status(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct ComponentClass {
    std::string name;
    int typeIndex = -1;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    StringMap<std::size_t> fieldIndex;
    StringMap<std::function<void(Component&)>> operations;

    const FieldDesc* field(std::string_view fieldName) const {
        const auto it = fieldIndex.find(fieldName);
        return it == fieldIndex.end() ? nullptr : &fields[it->second];
    }
    const std::function<void(Component&)>* operation(std::string_view opName) const {
        const auto it = operations.find(opName);
        return it == operations.end() ? nullptr : &it->second;
    }
};

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& target) : class_(target) {}

    template <class V> ClassBuilder& field(std::string name, V T::*member) {
        class_.fieldIndex[name] = class_.fields.size();
        class_.fields.push_back(FieldDesc{std::move(name),
                                          [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                                              return FieldTraits<V>::read(v, static_cast<T&>(c).*member, ctx);
                                          },
                                          [member](const Component& c) {
                                              return FieldTraits<V>::write(static_cast<const T&>(c).*member);
                                          }});
        return *this;
    }

    // A field whose value must also pass CHECK, a rule its type alone does not say (a resource
    // name, a settings block); a value that fails leaves the field as it was.
    template <class V> ClassBuilder& field(std::string name, V T::*member, Status (*check)(const V&)) {
        class_.fieldIndex[name] = class_.fields.size();
        class_.fields.push_back(
            FieldDesc{std::move(name),
                      [member, check](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                          V value = static_cast<const T&>(c).*member;
                          if (Status s = FieldTraits<V>::read(v, value, ctx); !s.ok()) {
                              return s;
                          }
                          if (Status s = check(value); !s.ok()) {
                              return s;
                          }
                          static_cast<T&>(c).*member = std::move(value);
                          return Status::success();
                      },
                      [member](const Component& c) {
                          return FieldTraits<V>::write(static_cast<const T&>(c).*member);
                      }});
        return *this;
    }

    ClassBuilder& operation(std::string name, void (T::*method)()) {
        class_.operations[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

private:
    ComponentClass& class_;
};

} // namespace sq
