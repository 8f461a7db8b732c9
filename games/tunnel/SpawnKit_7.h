#pragma once
// The tunnel run's object kit (content class "SpawnKit_7", on the object tagged "GameController"
// beside Logic_7): the templates the level copies. Every field is a content key, empty by default.
//   tip                 the hint (Tip_7), tagged "Tip"
//   tunnel              one tunnel segment: root tagged "Tunnel" with Tunnel_7 and a collider
//   polo                the end piece: Content_7 with polo set; a part tagged "Object" (what the
//                       end-detecting box waits for) and one tagged "Sensor" (the capsule is used
//                       up there)
//   burst               the burst at a crash and in front of the end piece at the finish
//   content     [0..3]  the obstacle pieces: root tagged "Content" with Content_7 and a trigger
//                       collider, parts tagged "Obstacle", and a collider-free "Gap" child at the
//                       centre of the gap (for bots and the checker). 0-2 come at random; 3 only
//                       as the first piece from the fourth play on
//   whoop               the praise popup
//   confetti    [0..1]  0 the praise burst, 1 the level ending's final burst (SpawnKit)
//   check               the check mark of the level ending (SpawnKit)
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_7 final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_7>& c) {
        describeSpawnKit(c);
        c.field("tip", &SpawnKit_7::tip)
            .field("tunnel", &SpawnKit_7::tunnel)
            .field("polo", &SpawnKit_7::polo)
            .field("burst", &SpawnKit_7::burst)
            .field("content", &SpawnKit_7::content)
            .field("whoop", &SpawnKit_7::whoop);
    }

    TemplateRef tip;
    TemplateRef tunnel;
    TemplateRef polo;
    TemplateRef burst;
    std::vector<TemplateRef> content;
    TemplateRef whoop;
};

} // namespace sq
