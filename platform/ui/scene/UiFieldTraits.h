#pragma once
// How the interface's own field kinds read from content: text alignment words and canvas modes.
#include "platform/scene/FieldTraits.h"
#include "platform/ui/TextAlign.h"

namespace sq {

// "screen": drawn over the 3D scene in pixels; "camera": a plane at planeDistance in front of the
// main camera; "world": an ordinary object of the scene.
enum class CanvasRenderMode { Screen, Camera, World };

template <> struct FieldTraits<HorizontalAlign> {
    static Status read(const nlohmann::json& v, HorizontalAlign& out, FieldContext&);
    static nlohmann::json write(const HorizontalAlign& v);
};

template <> struct FieldTraits<VerticalAlign> {
    static Status read(const nlohmann::json& v, VerticalAlign& out, FieldContext&);
    static nlohmann::json write(const VerticalAlign& v);
};

template <> struct FieldTraits<CanvasRenderMode> {
    static Status read(const nlohmann::json& v, CanvasRenderMode& out, FieldContext&);
    static nlohmann::json write(const CanvasRenderMode& v);
};

} // namespace sq
