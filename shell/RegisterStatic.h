#pragma once
// Registers a class-wide field with StaticFields at its process-start value, whatever it holds at
// the moment: a test that sets the progress record before the shell's first install still gets
// the true start value back from StaticFields::resetAll.
#include "platform/scene/StaticFields.h"

#include <utility>

namespace sq {

template <class V> void registerStatic(const char* className, const char* field, V& value, V processStart) {
    V current = std::exchange(value, std::move(processStart));
    StaticFields::global().add(className, field, &value);
    value = std::move(current);
}

} // namespace sq
