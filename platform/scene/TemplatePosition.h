#pragma once
// The position written on a template's root (its own "position", else that of the template it is a
// variant or an instance of), for the copies a level places where the template says (mini-game 1's
// table, touch area, water and gauge, for example). (0, 0, 0) when none is written or the template
// does not read.
#include "platform/core/Math.h"
#include "platform/scene/AssetRef.h"

namespace sq {

class ContentLibrary;

Vec3 templatePosition(ContentLibrary& content, const TemplateRef& ref);

} // namespace sq
