/*
 * Records each pulse as a trace event with its name and the state of the switch.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Trace.h"

#include <nlohmann/json.hpp>

namespace sq {

namespace {

const char* pulseName(HapticPulse pulse) {
    switch (pulse) {
    case HapticPulse::Light:
        return "light";
    case HapticPulse::Heavy:
        return "heavy";
    case HapticPulse::Selection:
        return "selection";
    case HapticPulse::Warning:
        return "warning";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "light";
}

} // namespace

void Haptics::pulse(HapticPulse pulse) {
    Trace::global().event("haptic", {{"pulse", pulseName(pulse)}, {"delivered", enabled_}});
}

} // namespace sq
