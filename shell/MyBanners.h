#pragma once
// One cross-promotion banner, chosen at random (content class "MyBanners").
//
// Fields: banners  []  the banner objects (paths in the scene)
// start  one of them, drawn at random, is activated; the others keep what the scene set.
#include "platform/scene/ComponentClass.h"

#include <vector>

namespace sq {

class MyBanners final : public Component {
public:
    static void describe(ClassBuilder<MyBanners>& c);

    std::vector<SceneObject> banners;

    void start() override;
};

} // namespace sq
