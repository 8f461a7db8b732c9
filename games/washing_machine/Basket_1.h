#pragma once
// The laundry basket (content class "Basket_1", on the kit's basket template; made only in a fresh
// attempt, in the customer's hand).
//
// Fields (content keys):
//   basketRenderer  none  the basket's MeshRenderer (a path in the template)
//   basketMat       []    element 0 is the basket's material
// Private: the controller and the kit, found on creation on "GameController".
//
// start  basketRenderer gets exactly [basketMat[0]]; the laundry is chosen (contentNum := mg1 up to
//        18, else drawn from 1-18 unless a failure flag is set) and its copy is put in the basket
//        (a child at local (0, 0, 0), no local rotation).
// Operations, called by events of the basket's clip "Slide" (add them to the clip, in this
// order, while the basket slides in):
//   SwitchContent  the controller's SwitchContent: the laundry moves into the drum
//   Destroy        the basket's own object goes
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <vector>

namespace sq {

class Logic_1;
class MeshRenderer;
class SpawnKit_1;

class Basket_1 final : public Component {
public:
    static void describe(ClassBuilder<Basket_1>& c);

    ComponentRef<MeshRenderer> basketRenderer;
    std::vector<MaterialRef> basketMat;

    void onCreate() override;
    void start() override;
    void switchContent();
    void destroySelf();

private:
    ComponentRef<Logic_1> logic_;
    ComponentRef<SpawnKit_1> spawnKit_;
};

} // namespace sq
