/*
 * Registers a test component whose two named operations each append a line to one list shared by
 * the whole process.
 */
#include "tests/platform/ui/scene/ClickCounter.h"

#include "platform/scene/ComponentRegistry.h"

namespace sq {

void ClickCounter::describe(ClassBuilder<ClickCounter>& c) {
    c.operation("Count", &ClickCounter::count).operation("Twice", &ClickCounter::twice);
}

void ClickCounter::registerClass() {
    // The lookup lets repeated calls register it once.
    if (ComponentRegistry::global().find("ClickCounter") == nullptr)
        ComponentRegistry::global().add<ClickCounter>("ClickCounter");
}

std::vector<std::string>& ClickCounter::journal() {
    static std::vector<std::string> lines;
    return lines;
}

} // namespace sq
