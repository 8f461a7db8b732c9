/*
 * Sets the initialised flag and records a trace event, on repeated calls as well.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Trace.h"

#include <nlohmann/json.hpp>

namespace sq {

void AnalyticsService::initialize() {
    initialized_ = true;
    Trace::global().event("analytics", {{"call", "initialise"}});
}

} // namespace sq
