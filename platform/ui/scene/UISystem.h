#pragma once
// The interface of the running scene: places canvases, handles taps on buttons and adds every
// element's quads to the render frame, above the 3D scene.
//
// Each frame, when the render system asks for the quads (or in the Render stage without one, or
// when it builds no frames):
//   1 a changed screen size places every UIRect again;
//   2 each canvas root is placed for its render mode (see Canvas.h);
//   3 the draw list is rebuilt: canvases by sortingOrder, then each canvas's active objects
//     depth first (a parent under its children), each enabled graphic with its screen frame
//     (in a frame nobody draws, only when a press or release is to be handled);
//   4 a press and a release on the same button click it (see Button.h).
// contribute() then appends the draw list's quads to RenderFrame::interfaceQuads in that order.
// Camera and world canvases go through the main camera (Camera::main); screen canvases need none.
//
// Pictures become textures in the texture library given to setTextures: interface pictures at
// the size the screen shows them (the reference size times the screen's scale, at most 1), a
// model's pictures at their own size with mipmaps. Every picture the scene's document and the
// templates it names show is made while the scene loads, the others on first use. Painted
// pictures and the font atlas are kept in the bake folder (setBakeFolder) and read from there
// by later runs. A render system that draws nothing (headless) gets each picture as its size and
// a painter: it is painted (or read from the bake folder) only when its pixels are asked for
// (TextureLibrary::pixels). Without a texture library (tests) nothing is painted: quads are still
// made, untextured, and pictures have their sizes. The font (DejaVu Sans Bold, content/fonts) and its atlas
// are loaded once per process.
//
// Cost: steady frames allocate nothing (the lists keep their capacity; labels keep their layout);
// lookups are by hash (pictures) or direct (components of an object).
#include "platform/render/CameraView.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/scene/RenderContributor.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StringMap.h"
#include "platform/ui/BakeCache.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/PictureDesc.h"
#include "platform/ui/scene/ScreenFrame.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sq {

class Button;
class Canvas;
class UiGraphic;

enum class PictureUse { Interface, Model };

struct UiPicture {
    TextureHandle texture; // empty without a texture library
    Vec2 size{0.0f};       // reference pixels
};

class RenderSystem;

class UISystem : public EngineSystem, public RenderContributor {
public:
    // The game's font, in its content folder; content folders without one (the tests' small ones)
    // use the game's.
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf.gz";
    static std::string fontPath(const std::string& contentFolder);
    // Reads (or bakes) the font's atlas on a thread of its own, for a start with other work to do
    // meanwhile; the interface's first use of the font waits for it, and what went wrong is logged
    // then, on the game's thread. The process keeps the returned thread until it has ended (its
    // destruction joins it).
    static std::jthread prepareFont(std::string contentFolder, std::string bakeFolder);
    // Whether prepareFont's thread has the atlas ready, so that using it now waits for nothing.
    static bool fontPrepared();

    explicit UISystem(Engine& engine);

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;
    void sceneLoaded() override;

    // Appends this frame's interface quads; the render system calls it in its Render stage.
    void contribute(RenderFrame& frame, const CameraView& mainCamera) override;
    // Joins the engine's RenderSystem, if it has one, as a contributor whose textures go to its
    // assets; true when joined. installUi calls it; the Render stage tries again if render was
    // installed later.
    bool connectRenderer();
    // Where pictures and the font atlas become textures; null keeps them on the CPU only. Set
    // before the pictures are first used.
    void setTextures(TextureLibrary* textures);
    // Where painted pictures and the font atlas are kept between runs; empty (the default) keeps
    // nothing. Set before the first picture or label is made.
    void setBakeFolder(std::string folder);

    // For the driver: the screen point (pixels, origin bottom-left) at the button's centre when
    // it is the topmost button there; otherwise nothing, and `whyNot` says what is in the way.
    std::optional<Vec2> tapPointForButton(SceneObject button, std::string* whyNot = nullptr);
    // The screen point at the centre of an element's rectangle (its position if it has none).
    Vec2 screenCentre(SceneObject element);
    // Whether the object is part of an interface: under a canvas, with a rectangle or a graphic.
    bool isElement(SceneObject object) const;

    // For the components.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    void placeCanvas(Canvas& canvas);
    // A painted picture by name; nullptr for none or one that failed (logged once).
    const UiPicture* picture(const PictureRef& ref, PictureUse use = PictureUse::Interface);
    const FontAtlas* atlas();
    TextureHandle atlasTexture();

private:
    struct DrawEntry {
        UiGraphic* graphic;
        Button* button; // the button it belongs to (itself or the nearest above it), or null
        ScreenFrame screen;
        Color tint;
    };

    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

    // `drawn`: the draw list is wanted for this frame's quads, not only for its taps.
    void prepareFrame(bool drawn);
    void sortCanvases();
    // Each active canvas root placed for its render mode, as rebuildDrawList places them.
    void placeCanvases();
    void preloadScene();
    void preloadPictures();
    float pictureScale() const;
    void rebuildDrawList();
    void placeAllRects();
    void collect(SceneObject object, const Canvas& canvas, Button* button, bool pressedLook);
    bool screenFrameOf(SceneObject object, const Canvas& canvas, ScreenFrame& out) const;
    const Canvas* canvasOf(SceneObject object) const;
    // The topmost entry whose rectangle holds the screen point and that takes presses.
    const DrawEntry* hit(Vec2 screen) const;
    // Presses and releases of this frame; true when a button's look changed.
    bool handlePointer();
    // The pressed button let go at screen point AT: clicked when AT is still on it. False when
    // no button was pressed.
    bool releasePressed(Vec2 at);

    Engine& engine_;
    RenderSystem* renderer_ = nullptr;
    TextureLibrary* textures_ = nullptr;
    BakeCache bakes_;
    bool preloadDue_ = true;
    std::vector<Canvas*> canvases_;
    std::vector<DrawEntry> drawList_;
    StringMap<std::optional<UiPicture>> pictures_;
    TextureHandle atlasTexture_;
    bool atlasTextureMade_ = false;
    ComponentRef<Button> pressed_;
    Vec2 lastScreen_{0.0f};
    long pointerFrame_ = -1;
};

} // namespace sq
