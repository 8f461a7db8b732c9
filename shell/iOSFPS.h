#pragma once
// Asks the engine for a frame rate (content class "iOSFPS"). The per-frame steps of the dial, the
// duck and the follow cameras are tuned for 60.
//
// Fields: targetFrameRate  60  frames per second requested on creation
#include "platform/scene/ComponentClass.h"

namespace sq {

class iOSFPS final : public Component {
public:
    static void describe(ClassBuilder<iOSFPS>& c);

    int targetFrameRate = 60;

    void onCreate() override;
};

} // namespace sq
