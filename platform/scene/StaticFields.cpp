/*
 * Holds the process-wide static-field table and component registry, each built on first use, and
 * finds or resets the registered fields.
 */
#include "platform/scene/StaticFields.h"

#include "platform/scene/ComponentRegistry.h"

namespace sq {

StaticFields& StaticFields::global() {
    static StaticFields instance;
    return instance;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry instance;
    return instance;
}

const StaticFields::Entry* StaticFields::find(std::string_view className, std::string_view field) const {
    std::string key;
    // The key must match the one add() builds: class "Foo" and field "bar" give "Foo.bar".
    key.reserve(className.size() + field.size() + 1);
    key.append(className).append(".").append(field);
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void StaticFields::resetAll() {
    for (auto& [key, entry] : entries_) {
        entry.reset();
    }
}

} // namespace sq
