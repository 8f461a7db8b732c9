#pragma once
// One change or continuation of a contact between two colliders, at least one of them a trigger.
#include "platform/physics/ColliderId.h"

#include <cstdint>

namespace sq {

enum class ContactKind : std::uint8_t {
    Enter, // the pair began to overlap in this step
    Stay,  // the pair overlapped in the last step and still does
    Exit,  // the pair overlapped in the last step and no longer does (never sent for a disabled or
           // destroyed collider)
};

// `a` always has the lower slot index of the two; deliver the event to both sides.
struct ContactEvent {
    ContactKind kind = ContactKind::Enter;
    ColliderId a;
    ColliderId b;

    bool operator==(const ContactEvent&) const = default;
};

} // namespace sq
