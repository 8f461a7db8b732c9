#pragma once
// A component with two operations that write to a journal, for buttons to call.
#include "platform/scene/ComponentClass.h"

#include <string>
#include <vector>

namespace sq {

class ClickCounter : public Component {
public:
    static void describe(ClassBuilder<ClickCounter>& c);
    static void registerClass();
    static std::vector<std::string>& journal();

    void count() { journal().push_back("Count"); }
    void twice() { journal().push_back("Twice"); }
};

} // namespace sq
