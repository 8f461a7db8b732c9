/*
 * Dresses the basket, settles which laundry this attempt uses and puts a copy of it in the basket.
 * The choice is written to Logic_1's static contentNum, beside the static failure flags, so it
 * outlives this basket. Later the clip's events hand over to the controller and remove the basket.
 */
#include "games/washing_machine/Basket_1.h"

#include "games/washing_machine/Logic_1.h"
#include "games/washing_machine/SpawnKit_1.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "shell/Achievement.h"
#include "shell/KitList.h"
#include "shell/LayoutPick.h"

namespace sq {

namespace {

constexpr int kLaundryKinds = 18;

} // namespace

void Basket_1::describe(ClassBuilder<Basket_1>& c) {
    c.field("basketRenderer", &Basket_1::basketRenderer)
        .field("basketMat", &Basket_1::basketMat)
        .operation("SwitchContent", &Basket_1::switchContent)
        .operation("Destroy", &Basket_1::destroySelf);
}

void Basket_1::onCreate() {
    const SceneObject controller = scene().findWithTag("GameController");
    logic_ = controller.getComponent<Logic_1>();
    spawnKit_ = controller.getComponent<SpawnKit_1>();
}

void Basket_1::start() {
    if (MeshRenderer* renderer = basketRenderer.get(); renderer != nullptr && !basketMat.empty()) {
        renderer->setMaterials({basketMat[0]});
    }

    // Laundry 1 to 18 in turn, then drawn; a retry keeps what the failed attempt drew
    if (Achievement::mg1 <= kLaundryKinds || (!Logic_1::gameOver1 && !Logic_1::gameOver2)) {
        // With mg1 at 5 this gives 5. With mg1 at 20 it draws from 1 to 18, but only when both
        // failure flags are clear; otherwise the line is skipped and contentNum stays as it was.
        Logic_1::contentNum = layoutFromCounter(Achievement::mg1, kLaundryKinds, 1, kLaundryKinds);
    }

    const SpawnKit_1* kit = spawnKit_.get();
    const TemplateRef* kind = kit == nullptr ? nullptr : kitElement(kit->content, Logic_1::contentNum);
    if (kind == nullptr || kind->empty()) {
        return;
    }
    // The copy is made with the world's position and rotation, so the two local resets below are
    // what line it up with a basket that is itself turned.
    SceneObject laundry =
        engine().content().instantiate(scene(), *kind, object().position(), kIdentity, object());
    laundry.setLocalPosition(Vec3(0.0f));
    laundry.setLocalRotation(kIdentity);
}

void Basket_1::switchContent() {
    if (Logic_1* controller = logic_.get()) {
        controller->switchContent();
    }
}

void Basket_1::destroySelf() {
    scene().destroy(object());
}

} // namespace sq
