/*
 * Makes the UISystem and ties it to what the engine already holds: it joins the renderer, then the
 * main camera's projection and the materials get callbacks into it, each only if that facility is
 * there. The callbacks keep a plain pointer or reference to the system, so it must live as long as
 * they may be called.
 */
#include "platform/ui/scene/InstallUi.h"

#include "platform/render/scene/MainCameraProjection.h"
#include "platform/render/scene/Materials.h"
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
#include <optional>

namespace sq {

namespace {

// Only the status matters here; the parsed picture is dropped.
Status checkPicture(const nlohmann::json& document) {
    PictureDesc picture;
    return parsePicture(document, picture);
}

// The driver's screen points for interface elements: their centre, and for buttons the centre
// when nothing covers it
void answerForElements(MainCameraProjection& projection, UISystem& ui) {
    projection.setInterface(
        [&ui](SceneObject object) -> std::optional<Vec2> {
            if (!ui.isElement(object))
                return std::nullopt;
            return ui.screenCentre(object);
        },
        [&ui](SceneObject object, Vec2& point) -> std::optional<Status> {
            // nullopt says the object is no interface element; a failure says it is one but cannot
            // be tapped, with the reason.
            if (!ui.isElement(object))
                return std::nullopt;
            std::string whyNot;
            const std::optional<Vec2> tap = ui.tapPointForButton(object, &whyNot);
            if (!tap)
                return Status::failure(whyNot);
            point = *tap;
            return Status::success();
        });
}

} // namespace

void registerUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::global();
    // Canvas is added first and stands for all six classes: once it is there, a further call adds
    // nothing.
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
    // The address is handed out before the unique_ptr is moved below. The move changes the owner,
    // not the object, so the address stays good.
    engine.setFacility<UISystem>(system.get());
    system->connectRenderer();
    if (MainCameraProjection* projection = engine.facility<MainCameraProjection>())
        answerForElements(*projection, *system);
    // Materials that show a content picture get it painted and uploaded here, once, like the
    // interface's own pictures
    if (Materials* materials = engine.facility<Materials>()) {
        materials->setPictureTextures([ui = system.get()](const std::string& name) {
            // On its first use, a picture asked for as Model is painted at its own size with
            // mipmaps, not at the screen's scale.
            const UiPicture* painted = ui->picture(PictureRef{name}, PictureUse::Model);
            return painted != nullptr ? painted->texture : TextureHandle{};
        });
    }
    engine.addSystem(std::move(system), {FrameStage::Render});
    engine.content().setAssetCheck(AssetKind::Picture, &checkPicture);
}

} // namespace sq
