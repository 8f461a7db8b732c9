/*
 * Keeps the journal that probes write their hooks to, one list for the whole process, and
 * registers the test components and their class-wide field.
 */
#include "tests/platform/scene/Probe.h"

#include "platform/scene/StaticFields.h"

namespace sq {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> takeJournal(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : journal()) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line);
        }
    }
    // Everything goes, including lines that PREFIX kept out of the result.
    journal().clear();
    return out;
}

void Probe::describe(ClassBuilder<Probe>& builder) {
    builder.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .operation("bump", &Probe::bump);
}

void Probe::registerClasses() {
    // The classes are added on the first call only, while the reset below runs on each call, so no
    // test inherits bumpsEver.
    static const bool registered = [] {
        ComponentRegistry::global().add<Probe>("Probe");
        ComponentRegistry::global().add<Other>("Other");
        StaticFields::global().add("Probe", "bumpsEver", &Probe::bumpsEver);
        return true;
    }();
    (void)registered;
    StaticFields::global().resetAll();
}

void Probe::start() {
    note("start");
    if (onStart) {
        onStart(*this);
    }
}

void Probe::update() {
    // Counted and journalled first, so the callback sees this update included.
    ++updates;
    note("update");
    if (onUpdate) {
        onUpdate(*this);
    }
}

} // namespace sq
