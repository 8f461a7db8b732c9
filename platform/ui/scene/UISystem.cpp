#include "platform/ui/scene/UISystem.h"

#include "platform/core/Log.h"
#include "platform/core/StableMath.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/ui/PictureRasterizer.h"
#include "platform/ui/scene/Button.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UIRect.h"
#include "platform/ui/scene/UiGraphic.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace sq {

namespace {

// The game's one font, kept for the process: its file's hash (pictures with text and the atlas
// are baked from its bytes), the font itself, loaded only when something is painted with it (the
// atlas baked anew, a picture with text not baked yet), and its atlas, read from the bake folder
// when it was baked there from the same font file. The atlas is made the first time a label needs
// it, or by prepareFont's thread at a start; headless runs seldom need it
struct FontFile {
    std::string path;
    uint64_t hash = 0;
    bool readable = false;
};

struct LoadedFont {
    Font font;
    Status status;
};

struct SharedAtlas {
    FontAtlas atlas;
    bool ready = false;                // the atlas is there
    std::vector<std::string> messages; // made while loading, logged by the game's thread
};

constexpr FontAtlasDesc kAtlasDesc{.pixelSize = 80.0f, .outlineWidth = 6.0f, .width = 2048};

// The whole file, or nothing when it cannot be read
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        bytes.clear();
    return bytes;
}

// Set by prepareFont's thread once the atlas is there
std::atomic<bool>& fontPreparedFlag() {
    static std::atomic<bool> prepared{false};
    return prepared;
}

// Each made once, by the first caller (prepareFont's thread or the game's)
const FontFile& fontFile(const std::string& contentFolder) {
    static const FontFile file = [&] {
        FontFile read;
        read.path = UISystem::fontPath(contentFolder);
        const std::vector<uint8_t> bytes = fileBytes(read.path);
        read.hash = bakeHash(bytes);
        read.readable = !bytes.empty();
        return read;
    }();
    return file;
}

const LoadedFont& loadedFont(const std::string& contentFolder) {
    static const LoadedFont loaded = [&] {
        LoadedFont font;
        font.status = font.font.load(fontFile(contentFolder).path);
        return font;
    }();
    return loaded;
}

SharedAtlas& atlasOnce(const std::string& contentFolder, const BakeCache& cache) {
    static SharedAtlas shared = [&] {
        SharedAtlas made;
        const FontFile& file = fontFile(contentFolder);
        const uint64_t key =
            bakeHash(std::span(reinterpret_cast<const uint8_t*>(&kAtlasDesc), sizeof kAtlasDesc), file.hash);
        std::vector<uint8_t> baked;
        Status status;
        if (!file.readable || !cache.read("atlas", key, baked) || !made.atlas.restore(baked).ok()) {
            const LoadedFont& font = loadedFont(contentFolder);
            status = font.status.ok() ? made.atlas.build(font.font, kAtlasDesc) : font.status;
            if (status.ok())
                if (Status kept = cache.write("atlas", key, made.atlas.save()); !kept.ok())
                    made.messages.push_back("interface: " + kept.error);
        }
        if (!status.ok())
            made.messages.push_back("interface: " + status.error + "; labels stay empty");
        made.ready = status.ok();
        return made;
    }();
    return shared;
}

// On the game's thread
const FontAtlas* sharedAtlas(const std::string& contentFolder, const BakeCache& cache) {
    SharedAtlas& shared = atlasOnce(contentFolder, cache);
    for (const std::string& message : shared.messages)
        logLine(message);
    shared.messages.clear();
    return shared.ready ? &shared.atlas : nullptr;
}

// Every string of a scene or template document, depth first
template <typename Visit> void eachString(const nlohmann::json& document, const Visit& visit) {
    if (document.is_string())
        visit(document.get_ref<const std::string&>());
    else if (document.is_structured())
        for (const nlohmann::json& item : document)
            eachString(item, visit);
}

// A picture as an earlier run baked it under `key`, else painted now (the font is loaded then if
// the picture has text) and kept for the next run
Bitmap bakedPicture(const BakeCache& bakes, uint64_t key, const PictureDesc& desc,
                    const std::string& contentFolder, float scale) {
    Bitmap bitmap;
    std::vector<uint8_t> baked;
    if (bakes.read("picture", key, baked) && baked.size() >= 8) {
        std::memcpy(&bitmap.width, baked.data(), 4);
        std::memcpy(&bitmap.height, baked.data() + 4, 4);
        if (bitmap.width > 0 && bitmap.height > 0 &&
            baked.size() == 8 + static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
            baked.erase(baked.begin(), baked.begin() + 8);
            bitmap.rgba = std::move(baked);
            return bitmap;
        }
    }
    const LoadedFont* font = desc.hasText() ? &loadedFont(contentFolder) : nullptr;
    if (font != nullptr && !font->status.ok()) {
        logLine("interface: " + font->status.error + "; the picture stays empty");
        return Bitmap{};
    }
    bitmap = rasterizePicture(desc, font != nullptr ? &font->font : nullptr, scale);
    if (bakes.enabled()) {
        baked.resize(8 + bitmap.rgba.size());
        std::memcpy(baked.data(), &bitmap.width, 4);
        std::memcpy(baked.data() + 4, &bitmap.height, 4);
        std::memcpy(baked.data() + 8, bitmap.rgba.data(), bitmap.rgba.size());
        if (Status kept = bakes.write("picture", key, baked); !kept.ok())
            logLine("interface: " + kept.error);
    }
    return bitmap;
}

// The main camera's view this frame, as the renderer draws it
bool mainCamera(Scene& scene, CameraView& out) {
    const Camera* camera = Camera::main(scene);
    if (camera == nullptr)
        return false;
    out = camera->view();
    return true;
}

} // namespace

std::string UISystem::fontPath(const std::string& contentFolder) {
    const std::string own = contentFolder + "/" + kFontFile;
    return std::filesystem::exists(own) ? own : std::string(SQUEAKY_GAME_CONTENT) + "/" + kFontFile;
}

std::jthread UISystem::prepareFont(std::string contentFolder, std::string bakeFolder) {
    return std::jthread([content = std::move(contentFolder), bakes = BakeCache(std::move(bakeFolder))] {
        atlasOnce(content, bakes);
        fontPreparedFlag().store(true, std::memory_order_release);
    });
}

bool UISystem::fontPrepared() {
    return fontPreparedFlag().load(std::memory_order_acquire);
}

UISystem::UISystem(Engine& engine) : engine_(engine) {}

void UISystem::setTextures(TextureLibrary* textures) {
    textures_ = textures;
}

void UISystem::runStage(FrameStage stage) {
    // With a render system that builds frames the interface is prepared when it asks for the quads
    if (stage != FrameStage::Render || (connectRenderer() && renderer_->buildsFrames()))
        return;
    prepareFrame(false);
}

bool UISystem::connectRenderer() {
    if (renderer_ == nullptr) {
        renderer_ = engine_.facility<RenderSystem>();
        if (renderer_ != nullptr) {
            renderer_->addContributor(this);
            setTextures(&renderer_->assets().textures);
        }
    }
    return renderer_ != nullptr;
}

void UISystem::setBakeFolder(std::string folder) {
    bakes_ = BakeCache(std::move(folder));
}

float UISystem::pictureScale() const {
    // Reference pixels to screen pixels, never above the painted size
    const Vec2 screen = engine_.input().screenSize();
    const float scale = std::max(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
    return std::clamp(scale, 1.0f / 8.0f, 1.0f);
}

void UISystem::sceneLoaded() {
    preloadScene();
}

void UISystem::preloadScene() {
    // Once a load; the render system may ask for the quads of the new scene first
    if (!preloadDue_)
        return;
    preloadDue_ = false;
    preloadPictures();
}

void UISystem::sceneUnloading() {
    preloadDue_ = true;
    canvases_.clear();
    drawList_.clear();
    pressed_ = nullptr;
}

// Canvases
void UISystem::addCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UISystem::removeCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UISystem::placeCanvas(Canvas& canvas) {
    SceneObject root = canvas.object();
    const Vec2 screen = engine_.input().screenSize();
    const float scale = canvas.scaleFactor(screen);
    switch (canvas.renderMode) {
    case CanvasRenderMode::Screen: {
        // Set only what differs, so that a steady canvas keeps its world placement cached
        const Vec3 centre{0.5f * screen.x, 0.5f * screen.y, 0.0f};
        if (root.position() != centre)
            root.setPosition(centre);
        if (root.rotation() != kIdentity)
            root.setRotation(kIdentity);
        if (root.localScale() != Vec3{scale})
            root.setLocalScale(Vec3{scale});
        break;
    }
    case CanvasRenderMode::Camera: {
        CameraView camera;
        if (!mainCamera(engine_.scene(), camera))
            break;
        const float distance = canvas.planeDistance;
        const float viewHeight = 2.0f * distance * stableTan(glm::radians(camera.fovYDegrees) * 0.5f);
        root.setPosition(camera.position + camera.forward() * distance);
        root.setRotation(camera.rotation);
        root.setLocalScale(Vec3{scale * viewHeight / std::max(screen.y, 1.0f)});
        break;
    }
    case CanvasRenderMode::World:
        break;
    }
}

const Canvas* UISystem::canvasOf(SceneObject object) const {
    for (SceneObject at = object; at.valid(); at = at.parent()) {
        if (const Canvas* canvas = at.getComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

// Element units to screen pixels: exact for screen canvases, projected for the others
bool UISystem::screenFrameOf(SceneObject object, const Canvas& canvas, ScreenFrame& out) const {
    const Mat4& toWorld = object.localToWorld();
    if (canvas.renderMode == CanvasRenderMode::Screen) {
        out.origin = Vec2(toWorld[3]);
        out.axisX = Vec2(toWorld[0]);
        out.axisY = Vec2(toWorld[1]);
        return true;
    }
    CameraView camera;
    if (!mainCamera(engine_.scene(), camera))
        return false;
    const Vec3 origin = camera.worldToScreen(Vec3(toWorld[3]));
    const Vec3 alongX = camera.worldToScreen(Vec3(toWorld * Vec4(1.0f, 0.0f, 0.0f, 1.0f)));
    const Vec3 alongY = camera.worldToScreen(Vec3(toWorld * Vec4(0.0f, 1.0f, 0.0f, 1.0f)));
    if (origin.z <= 0.0f || alongX.z <= 0.0f || alongY.z <= 0.0f)
        return false; // behind the camera
    out.origin = Vec2(origin);
    out.axisX = Vec2(alongX) - out.origin;
    out.axisY = Vec2(alongY) - out.origin;
    return true;
}

// The frame's placement, draw list and taps
void UISystem::prepareFrame(bool drawn) {
    if (engine_.input().screenSize() != lastScreen_) {
        lastScreen_ = engine_.input().screenSize();
        placeAllRects();
    }
    // Taps once a frame. Undrawn, the list is made only when a press or release must find its
    // button; drawn, it is made every frame and again when a tap changes a button's look
    const Input& input = engine_.input();
    const long frame = engine_.time().frameCount;
    const bool taps = frame != pointerFrame_ && !engine_.paused();
    if (drawn || (taps && (input.pointerPressed() || input.pointerReleased())))
        rebuildDrawList();
    else
        placeCanvases();
    if (taps) {
        pointerFrame_ = frame;
        if (handlePointer() && drawn)
            rebuildDrawList();
    }
}

void UISystem::sortCanvases() {
    // By sorting order, ties in the order canvases came; an insertion sort, as std::stable_sort
    // may take a buffer and the list is short and nearly always sorted already
    for (size_t i = 1; i < canvases_.size(); ++i) {
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    }
}

void UISystem::placeCanvases() {
    sortCanvases();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled())
            placeCanvas(*canvas);
    }
}

void UISystem::rebuildDrawList() {
    sortCanvases();
    drawList_.clear();
    for (Canvas* canvas : canvases_) {
        if (!canvas->isActiveAndEnabled())
            continue;
        placeCanvas(*canvas);
        collect(canvas->object(), *canvas, nullptr, false);
    }
}

void UISystem::placeAllRects() {
    for (Canvas* canvas : canvases_) {
        placeCanvas(*canvas);
        std::vector<UIRect*> rects;
        canvas->object().getComponentsInChildren(rects, true);
        for (UIRect* rect : rects)
            rect->place();
    }
}

void UISystem::collect(SceneObject object, const Canvas& canvas, Button* button, bool pressedLook) {
    if (!object.activeInHierarchy())
        return;
    if (object != canvas.object() && object.getComponent<Canvas>() != nullptr)
        return; // a canvas inside another draws as its own
    if (Button* own = object.getComponent<Button>(); own != nullptr && own->enabled()) {
        button = own;
        pressedLook = pressedLook || own->pressed();
    }
    bool framed = false;
    ScreenFrame screen;
    for (Component* component : object.components()) {
        auto* graphic = dynamic_cast<UiGraphic*>(component);
        if (graphic == nullptr || !graphic->enabled())
            continue;
        if (!framed && !(framed = screenFrameOf(object, canvas, screen)))
            break;
        const float tint = pressedLook && button != nullptr ? button->pressedTint() : 1.0f;
        drawList_.push_back({graphic, button, screen, Color{tint, tint, tint, 1.0f}});
    }
    for (int i = 0, n = object.childCount(); i < n; ++i)
        collect(object.child(i), canvas, button, pressedLook);
}

const UISystem::DrawEntry* UISystem::hit(Vec2 screen) const {
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        if (!it->graphic->hitTarget())
            continue;
        Vec2 min, size, local;
        it->graphic->rect(min, size);
        if (it->screen.toLocal(screen, local) && local.x >= min.x && local.y >= min.y &&
            local.x <= min.x + size.x && local.y <= min.y + size.y)
            return &*it;
    }
    return nullptr;
}

bool UISystem::handlePointer() {
    const Input& input = engine_.input();
    bool changed = false;
    // One press ended and the next began in this frame: the release goes first, where it happened
    const bool releaseFirst = input.pointerReleasedBeforePress();
    if (releaseFirst)
        changed = releasePressed(input.pointerReleasePosition()) || changed;
    if (input.pointerPressed()) {
        const DrawEntry* entry = hit(input.pointerPosition());
        Button* button = entry != nullptr ? entry->button : nullptr;
        if (button != nullptr && button->interactable()) {
            pressed_ = button;
            button->press();
            changed = true;
        }
    }
    if (!releaseFirst && input.pointerReleased())
        changed = releasePressed(input.pointerReleasePosition()) || changed;
    return changed;
}

bool UISystem::releasePressed(Vec2 at) {
    if (!pressed_)
        return false;
    Button* button = pressed_.get();
    pressed_ = nullptr;
    button->release();
    // The release must land on the same button, as it is drawn without the pressed look
    rebuildDrawList();
    const DrawEntry* entry = hit(at);
    if (entry != nullptr && entry->button == button && button->interactable() && button->isActiveAndEnabled())
        button->click();
    return true;
}

void UISystem::contribute(RenderFrame& frame, const CameraView&) {
    preloadScene();
    prepareFrame(true);
    for (DrawEntry& entry : drawList_) {
        if (entry.graphic->dead())
            continue;
        UiDrawContext context{*this, frame, entry.screen, entry.tint};
        entry.graphic->draw(context);
    }
}

// Driver queries
Vec2 UISystem::screenCentre(SceneObject element) {
    const Canvas* canvas = canvasOf(element);
    ScreenFrame screen;
    if (canvas == nullptr || !screenFrameOf(element, *canvas, screen))
        return Vec2(element.position());
    Vec2 min{0.0f}, size{0.0f};
    if (const UiGraphic* graphic = element.getComponent<UiGraphic>())
        graphic->rect(min, size);
    else if (const UIRect* rect = element.getComponent<UIRect>()) {
        min = rect->rectMin();
        size = rect->size;
    }
    return screen.toScreen(min + 0.5f * size);
}

bool UISystem::isElement(SceneObject object) const {
    return (object.getComponent<UIRect>() != nullptr || object.getComponent<UiGraphic>() != nullptr) &&
           canvasOf(object) != nullptr;
}

std::optional<Vec2> UISystem::tapPointForButton(SceneObject button, std::string* whyNot) {
    const auto fail = [&](std::string reason) -> std::optional<Vec2> {
        if (whyNot != nullptr)
            *whyNot = std::move(reason);
        return std::nullopt;
    };
    const Button* target = button.getComponent<Button>();
    if (target == nullptr)
        return fail(button.valid() ? button.path() + " has no Button" : "the button's object is gone");
    if (!target->isActiveAndEnabled())
        return fail(button.path() + " is not active");
    if (!target->interactable())
        return fail(button.path() + " is not interactable");
    rebuildDrawList();
    const Vec2 centre = screenCentre(button);
    const DrawEntry* entry = hit(centre);
    if (entry == nullptr)
        return fail(button.path() + " shows nothing that takes a tap at its centre");
    if (entry->button != target)
        return fail(button.path() + " is covered at its centre by " + entry->graphic->object().path());
    return centre;
}

// Pictures and the font
void UISystem::preloadPictures() {
    // The pictures the scene and the templates it names show, painted (or read) now, while the
    // scene loads, rather than in the frame that first shows one
    if (textures_ == nullptr)
        return;
    ContentLibrary& content = engine_.content();
    const nlohmann::json* scene = content.sceneDocument(engine_.sceneIndex());
    if (scene == nullptr)
        return;
    std::vector<const nlohmann::json*> documents{scene};
    StringMap<bool> seen;
    while (!documents.empty()) {
        const nlohmann::json* document = documents.back();
        documents.pop_back();
        eachString(*document, [&](const std::string& name) {
            if (name.empty() || seen.find(name) != seen.end())
                return;
            seen[name] = true;
            if (content.hasAsset(AssetKind::Picture, name)) {
                picture(PictureRef{name});
            } else if (content.hasAsset(AssetKind::Template, name)) {
                Status status;
                if (const nlohmann::json* found = content.document(AssetKind::Template, name, status))
                    documents.push_back(found);
            }
        });
    }
}

const UiPicture* UISystem::picture(const PictureRef& ref, PictureUse use) {
    if (ref.empty())
        return nullptr;
    // Kept under the file's name, which the running scene may bind the name to
    const std::string_view file = engine_.content().resolve(AssetKind::Picture, ref.name);
    if (const auto it = pictures_.find(file); it != pictures_.end())
        return it->second ? &*it->second : nullptr;

    // First use: parse, then paint and upload (or read what an earlier run painted)
    std::optional<UiPicture>& entry = pictures_[std::string(file)];
    Status status;
    const nlohmann::json* document = engine_.content().document(AssetKind::Picture, ref.name, status);
    PictureDesc desc;
    if (document != nullptr)
        status = parsePicture(*document, desc);
    // Text is painted from the font; a picture without text needs none
    uint64_t fontHash = 1;
    if (status.ok() && desc.hasText()) {
        const FontFile& font = fontFile(engine_.content().folder());
        fontHash = font.hash;
        if (!font.readable)
            status = Status::failure("it has text and the font did not load");
    }
    if (!status.ok()) {
        logLine("interface: picture \"" + ref.name + "\": " + status.error);
        return nullptr;
    }
    UiPicture painted;
    painted.size = {static_cast<float>(desc.width), static_cast<float>(desc.height)};
    // Without textures the size is all the interface needs
    if (textures_ != nullptr) {
        // Interface pictures at the size the screen shows them; a model's at its own, mipmapped.
        // Keyed by the picture's text, the scale and (for text) the font
        const bool onModel = use == PictureUse::Model;
        const float scale = onModel ? 1.0f : pictureScale();
        const uint64_t key = bakeHash(std::to_string(scale), bakeHash(document->dump(), fontHash));
        const std::string& folder = engine_.content().folder();
        Status upload;
        if (renderer_ != nullptr && !renderer_->draws()) {
            // Nothing is drawn: painted (or read) only if something asks for the pixels
            int width = 0, height = 0;
            paintedSize(desc, scale, width, height);
            upload = textures_->createPainted(
                width, height,
                [bakes = bakes_, key, desc = std::move(desc), folder, scale](std::vector<uint8_t>& rgba) {
                    rgba = bakedPicture(bakes, key, desc, folder, scale).rgba;
                },
                &painted.texture, onModel);
        } else {
            Bitmap bitmap = bakedPicture(bakes_, key, desc, folder, scale);
            upload = textures_->createFrom(bitmap.width, bitmap.height, std::move(bitmap.rgba),
                                           &painted.texture, onModel);
        }
        if (!upload.ok())
            logLine("interface: picture \"" + ref.name + "\": " + upload.error);
    }
    entry = painted;
    return &*entry;
}

const FontAtlas* UISystem::atlas() {
    return sharedAtlas(engine_.content().folder(), bakes_);
}

TextureHandle UISystem::atlasTexture() {
    if (!atlasTextureMade_ && textures_ != nullptr && atlas() != nullptr) {
        atlasTextureMade_ = true;
        const Bitmap& image = atlas()->image();
        if (Status status = textures_->create(image.width, image.height, image.rgba, &atlasTexture_);
            !status.ok())
            logLine("interface: font atlas: " + status.error);
    }
    return atlasTexture_;
}

} // namespace sq
