#include "games/tunnel/Emission_7.h"

#include "games/tunnel/Logic_7.h"
#include "games/tunnel/SpawnKit_7.h"
#include "platform/core/Euler.h"
#include "platform/core/Random.h"
#include "platform/physics/scene/Collider.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "shell/KitList.h"

namespace sq {

namespace {

const Vec3 kTunnelAt{0.0f, 0.0f, 10.0f};
const Vec3 kPieceAt{0.0f, 0.0f, 6.0f};
// The making box draws among the first three pieces only.
constexpr int kLastMadePiece = 2;

} // namespace

void Emission_7::describe(ClassBuilder<Emission_7>& c) {
    c.field("tunnel", &Emission_7::tunnel)
        .field("content", &Emission_7::content)
        .field("count", &Emission_7::count)
        .field("polo", &Emission_7::polo);
}

void Emission_7::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_7>();
    spawnKit_ = controller.getComponent<SpawnKit_7>();
}

void Emission_7::onTriggerEnter(Collider& other) {
    Logic_7* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    const SceneObject entering = other.object();
    const SpawnKit_7* kit = spawnKit_.get();
    ContentLibrary& library = engine().content();

    // The next segment of the endless chain
    if (tunnel && entering.compareTag("Tunnel") && kit != nullptr && !kit->tunnel.empty()) {
        library.instantiate(scene(), kit->tunnel, kTunnelAt, kIdentity);
    }

    // The next obstacle piece, at a random turn, until the end piece is on its way
    if (content && entering.compareTag("Content") && !logic->poloCreated && kit != nullptr) {
        const int piece = Random::global().range(0, kLastMadePiece);
        const float turn = Random::global().range(0.0f, 360.0f);
        if (const TemplateRef* ref = kitElement(kit->content, piece); ref != nullptr && !ref->empty()) {
            library.instantiate(scene(), *ref, kPieceAt, quatFromEuler(Vec3(0.0f, 0.0f, turn)));
        }
    }

    // Every piece that passes counts, the first one too
    if (count && entering.compareTag("Content")) {
        logic->Count += 1;
    }

    // The end piece at its mark: the run is won, once
    if (polo && entering.compareTag("Object") && logic->beginCompletion()) {
        startSequence(logic->levelCompleted());
    }
}

} // namespace sq
