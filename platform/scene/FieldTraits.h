#pragma once
// How each kind of field value is read from JSON and written back to it.
// Readers return an error text without the field's name; the caller puts the location in front.
// An error that starts with "[" belongs to a list element and follows the field name directly.
#include "platform/core/JsonText.h"
#include "platform/core/Math.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/FieldContext.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sq {

template <class T> struct FieldTraits;

Status readColor(const nlohmann::json& v, Color& out);
// A field check for names of things looked up by name (meshes, render textures): empty for none,
// else the content's rules for resource names (no "..", slashes, leading dots or control characters).
Status checkOptionalName(const std::string& name);
nlohmann::json objectIdJson(SceneObject object);

template <> struct FieldTraits<bool> {
    static Status read(const nlohmann::json& v, bool& out, FieldContext&) {
        if (!v.is_boolean()) {
            return Status::failure("expected true or false, got " + v.dump());
        }
        out = v.get<bool>();
        return {};
    }
    static nlohmann::json write(const bool& v) { return v; }
};

template <> struct FieldTraits<int> {
    static Status read(const nlohmann::json& v, int& out, FieldContext&) {
        // A whole number that fits (2.0 counts as 2); the range check comes before any cast, which
        // would be undefined for 1e20 and would wrap 3000000000 round to a negative number
        const double number = v.is_number() ? v.get<double>() : 0.5;
        if (number != std::floor(number)) {
            return Status::failure("expected a whole number, got " + v.dump());
        }
        if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
            number > static_cast<double>(std::numeric_limits<int>::max())) {
            return Status::failure("expected a whole number from -2147483648 to 2147483647, got " + v.dump());
        }
        out = static_cast<int>(number);
        return {};
    }
    static nlohmann::json write(const int& v) { return v; }
};

template <> struct FieldTraits<float> {
    static Status read(const nlohmann::json& v, float& out, FieldContext&) {
        if (!jsonFloat(v, out)) {
            return Status::failure(std::string("expected ") + kJsonFloatRange + ", got " + v.dump());
        }
        return {};
    }
    static nlohmann::json write(const float& v) { return v; }
};

template <> struct FieldTraits<std::string> {
    static Status read(const nlohmann::json& v, std::string& out, FieldContext&) {
        if (!v.is_string()) {
            return Status::failure("expected a string, got " + v.dump());
        }
        out = v.get<std::string>();
        return {};
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

// A block of settings handed to the component as it is (particle settings, layouts); the component
// checks it when it builds from it.
template <> struct FieldTraits<nlohmann::json> {
    static Status read(const nlohmann::json& v, nlohmann::json& out, FieldContext&) {
        out = v;
        return {};
    }
    static nlohmann::json write(const nlohmann::json& v) { return v; }
};

template <int N, class V> Status readVector(const nlohmann::json& v, V& out) {
    if (!v.is_array() || v.size() != N) {
        return Status::failure("expected a list of " + std::to_string(N) + " numbers, got " + v.dump());
    }
    for (int i = 0; i < N; ++i) {
        float number = 0.0f;
        if (!jsonFloat(v[i], number)) {
            return Status::failure("expected a list of " + std::to_string(N) + " numbers, each " +
                                   kJsonFloatRange + ", got " + v.dump());
        }
        out[i] = number;
    }
    return {};
}

template <> struct FieldTraits<Vec2> {
    static Status read(const nlohmann::json& v, Vec2& out, FieldContext&) { return readVector<2>(v, out); }
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <> struct FieldTraits<Vec3> {
    static Status read(const nlohmann::json& v, Vec3& out, FieldContext&) { return readVector<3>(v, out); }
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <> struct FieldTraits<Color> {
    static Status read(const nlohmann::json& v, Color& out, FieldContext&) { return readColor(v, out); }
    static nlohmann::json write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <> struct FieldTraits<SceneObject> {
    static Status read(const nlohmann::json& v, SceneObject& out, FieldContext& ctx) {
        return ctx.resolveObject(v, out);
    }
    static nlohmann::json write(const SceneObject& v) { return objectIdJson(v); }
};

template <class T> struct FieldTraits<ComponentRef<T>> {
    static Status read(const nlohmann::json& v, ComponentRef<T>& out, FieldContext& ctx) {
        SceneObject object;
        if (Status s = ctx.resolveObject(v, object); !s.ok()) {
            return s;
        }
        if (!object.valid()) {
            out = nullptr;
            return {};
        }
        T* component = object.getComponent<T>();
        if (component == nullptr) {
            return Status::failure("object " + v.dump() + " has no component of the field's kind");
        }
        out = component;
        return {};
    }
    static nlohmann::json write(const ComponentRef<T>& v) { return objectIdJson(v.object()); }
};

template <AssetKind K> struct FieldTraits<AssetRef<K>> {
    static Status read(const nlohmann::json& v, AssetRef<K>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out.name.clear();
            return {};
        }
        if (!v.is_string()) {
            return Status::failure("expected an asset name, got " + v.dump());
        }
        const std::string name = v.get<std::string>();
        if (Status s = ctx.checkAsset(K, name); !s.ok()) {
            return s;
        }
        out.name = name;
        return {};
    }
    static nlohmann::json write(const AssetRef<K>& v) {
        return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static Status read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.is_array()) {
            return Status::failure("expected a list, got " + v.dump());
        }
        std::vector<T> values(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            T element{};
            if (Status s = FieldTraits<T>::read(v[i], element, ctx); !s.ok()) {
                // Appended piece by piece: GCC 12 at -O3 takes "[" + std::string for an overlapping copy
                std::string message = "[";
                message.append(std::to_string(i)).append(s.error[0] == '[' ? "]" : "]: ").append(s.error);
                return Status::failure(std::move(message));
            }
            values[i] = std::move(element);
        }
        out = std::move(values);
        return {};
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json list = nlohmann::json::array();
        for (const T& e : v) {
            list.push_back(FieldTraits<T>::write(e));
        }
        return list;
    }
};

} // namespace sq
