#pragma once
// The position written on a template's root (its own "position", else that of the template it is a
// variant or an instance of), for the copies the level places where the template says: the table,
// the kill-particles object, the touch area, the water and the gauge. (0, 0, 0) when none is
// written or the template does not read.
#include "platform/core/Math.h"
#include "platform/scene/AssetRef.h"

namespace sq {

class ContentLibrary;

Vec3 templatePosition(ContentLibrary& content, const TemplateRef& ref);

} // namespace sq
