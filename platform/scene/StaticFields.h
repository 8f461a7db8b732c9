#pragma once
// Class-wide fields that live for the whole process, across scene loads (the progress record, the
// vibration switches, ...). Each is registered with its address; the value it holds at registration
// is its process-start value, which resetAll() puts back (tests call it between cases).
// The driver reads and writes them by class and field name.
#include "platform/scene/FieldTraits.h"
#include "platform/scene/StringMap.h"

#include <functional>

namespace sq {

class StaticFields {
public:
    static StaticFields& global();

    template <class V> void add(const std::string& className, const std::string& field, V* address) {
        Entry e;
        e.reset = [address, initial = *address] { *address = initial; };
        e.read = [address](const nlohmann::json& v, FieldContext& ctx) {
            return FieldTraits<V>::read(v, *address, ctx);
        };
        e.write = [address] { return FieldTraits<V>::write(*address); };
        entries_[className + "." + field] = std::move(e);
    }

    struct Entry {
        std::function<void()> reset;
        std::function<Status(const nlohmann::json&, FieldContext&)> read;
        std::function<nlohmann::json()> write;
    };
    const Entry* find(std::string_view className, std::string_view field) const;
    void resetAll();

private:
    StringMap<Entry> entries_;
};

} // namespace sq
