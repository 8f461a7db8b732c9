#pragma once
// The spray's trigger (content class "Trigger_6", on the spray's object named "Trigger", whose
// clips "TriggerAnim" and "TriggerStop" call its operations from their events).
//
// Fields (content keys):
//   sprayfx  none  the spray's ParticleSystem (a path in the spray's template)
// Operations:
//   PlayFX  sprayfx plays (no effect while it plays), then a warning pulse
//   StopFX  sprayfx stops; the mist in the air finishes
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

namespace sq {

class ParticleSystem;

class Trigger_6 final : public Component {
public:
    static void describe(ClassBuilder<Trigger_6>& c);

    ComponentRef<ParticleSystem> sprayfx;

    void playFX();
    void stopFX();
};

} // namespace sq
