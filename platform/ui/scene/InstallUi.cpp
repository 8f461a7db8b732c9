#include "platform/ui/scene/InstallUi.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/ui/PictureDesc.h"
#include "platform/ui/scene/Button.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/Label.h"
#include "platform/ui/scene/Panel.h"
#include "platform/ui/scene/UIRect.h"
#include "platform/ui/scene/UISystem.h"

#include <nlohmann/json.hpp>

namespace sq {

namespace {

Status checkPicture(const nlohmann::json& document) {
    PictureDesc picture;
    return parsePicture(document, picture);
}

} // namespace

void registerUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("Canvas") != nullptr)
        return;
    registry.add<Canvas>("Canvas");
    registry.add<UIRect>("UIRect");
    registry.add<Image>("Image");
    registry.add<Panel>("Panel");
    registry.add<Label>("Label");
    registry.add<Button>("Button");
}

void installUi(Engine& engine) {
    registerUiComponents();
    auto system = std::make_unique<UISystem>(engine);
    engine.setFacility<UISystem>(system.get());
    system->connectRenderer();
    engine.addSystem(std::move(system), {FrameStage::Render});
    engine.content().setAssetCheck(AssetKind::Picture, &checkPicture);
}

} // namespace sq
