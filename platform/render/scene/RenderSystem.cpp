#include "platform/render/scene/RenderSystem.h"

#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

#include <algorithm>

namespace sq {

namespace {

// A blob fades as its object rises above the floor, gone this high up.
constexpr float kShadowFadeHeight = 4.0f;

} // namespace

// Adds `item` to a list whose members remember their place in it.
template <class T> void RenderSystem::join(std::vector<T*>& list, T& item) {
    if (item.rosterIndex_ >= 0) {
        return;
    }
    item.rosterIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}

// Takes `item` out by moving the last member into its place.
template <class T> void RenderSystem::leave(std::vector<T*>& list, T& item) {
    const int index = item.rosterIndex_;
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)] != &item) {
        return;
    }
    list[static_cast<size_t>(index)] = list.back();
    list[static_cast<size_t>(index)]->rosterIndex_ = index;
    list.pop_back();
    item.rosterIndex_ = -1;
}

RenderSystem::RenderSystem(Engine& engine, RenderBackend* backend)
    : engine_(engine), backend_(backend),
      ownAssets_(backend == nullptr ? std::make_unique<RenderAssets>() : nullptr),
      assets_(backend != nullptr ? backend->assets() : *ownAssets_),
      renderTextures_(assets_.textures, engine.input()),
      materials_(engine.content(), assets_.materials, renderTextures_), projection_(engine) {}

void RenderSystem::runStage(FrameStage stage) {
    if (stage == FrameStage::Services) {
        if (backend_ != nullptr) {
            engine_.input().setScreenSize(backend_->drawableSize());
        }
        return;
    }
    if (stage == FrameStage::Render && buildsFrames()) {
        buildFrame();
        if (backend_ == nullptr) {
            return;
        }
        // A new scene shows its first frame once the starts its first frames made have run (a
        // figure made by a start places itself, and what it holds, in its own start next frame);
        // until then its frames are drawn behind the last one shown
        if (heldFrames_ >= 0 && heldFrames_ < kMostFramesHeld && engine_.scene().anyWaitsForStart()) {
            ++heldFrames_;
            if (shownAny_)
                backend_->prepareFrame(frame_);
            return;
        }
        heldFrames_ = -1;
        backend_->drawFrame(frame_);
        shownAny_ = true;
    }
}

void RenderSystem::sceneLoaded() {
    // The new scene's first frame, drawn once behind the last one shown. Before any was shown
    // there is nothing to draw behind: an unshown draw would only put the first one off, which
    // makes the uploads and the driver's shaders itself.
    heldFrames_ = 0;
    if (backend_ != nullptr && shownAny_) {
        buildFrame();
        backend_->prepareFrame(frame_);
    }
}

void RenderSystem::sceneUnloading() {
    for (Camera* camera : cameras_) {
        camera->rosterIndex_ = -1;
    }
    for (MeshRenderer* renderer : renderers_) {
        renderer->rosterIndex_ = -1;
    }
    cameras_.clear();
    renderers_.clear();
}

void RenderSystem::buildFrame() {
    frame_.clear();
    frame_.time = static_cast<float>(engine_.time().time);
    const Vec2 screen = engine_.input().screenSize();

    // Cameras by depth; equal depths keep the order they joined in (a small insertion sort).
    camerasByDepth_.assign(cameras_.begin(), cameras_.end());
    for (size_t i = 1; i < camerasByDepth_.size(); ++i) {
        for (size_t j = i; j > 0 && camerasByDepth_[j - 1]->depth > camerasByDepth_[j]->depth; --j) {
            std::swap(camerasByDepth_[j - 1], camerasByDepth_[j]);
        }
    }
    for (const Camera* camera : camerasByDepth_) {
        CameraPass& pass = frame_.cameras.emplace_back();
        pass.camera = camera->view();
        pass.clearColor = camera->clearColor;
        pass.target = renderTextures_.get(camera->targetTexture);
    }

    // Draws and blob shadows.
    const Scene& scene = engine_.scene();
    for (MeshRenderer* renderer : renderers_) {
        const SceneObject object = renderer->object();
        if (scene.waitsForStart(object)) {
            continue;
        }
        const MeshHandle mesh = renderer->meshHandle();
        const Mat4& model = object.localToWorld();
        for (const MaterialHandle material : renderer->materialHandles()) {
            // A name that did not resolve was reported when it was looked up.
            if (mesh.valid() && material.valid()) {
                frame_.items.push_back({mesh, model, material});
            }
        }
        if (renderer->castShadow) {
            const Vec3 position = object.position();
            const float height = std::max(position.y - renderer->floorHeight, 0.0f);
            const float fade = std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
            frame_.shadows.push_back({Vec3(position.x, renderer->floorHeight, position.z),
                                      renderer->shadowRadius, renderer->shadowOpacity * fade});
        }
    }

    // The main camera's view for the contributors, else the screen's default one.
    if (const Camera* main = Camera::main(engine_.scene())) {
        mainView_ = main->view();
    } else {
        mainView_ = CameraView{};
        mainView_.viewport = {0.0f, 0.0f, screen.x, screen.y};
    }
    for (RenderContributor* contributor : contributors_) {
        contributor->contribute(frame_, mainView_);
    }
}

void RenderSystem::addContributor(RenderContributor* contributor) {
    if (contributor != nullptr &&
        std::find(contributors_.begin(), contributors_.end(), contributor) == contributors_.end()) {
        contributors_.push_back(contributor);
    }
}

void RenderSystem::removeContributor(RenderContributor* contributor) {
    std::erase(contributors_, contributor);
}

Status RenderSystem::requestScreenshot(std::string path) {
    if (backend_ == nullptr) {
        return Status::failure("screenshots need a drawn frame: run windowed or offscreen, not --headless");
    }
    return backend_->requestScreenshot(std::move(path));
}

void RenderSystem::addCamera(Camera& camera) {
    join(cameras_, camera);
}

void RenderSystem::removeCamera(Camera& camera) {
    leave(cameras_, camera);
}

void RenderSystem::addRenderer(MeshRenderer& renderer) {
    join(renderers_, renderer);
}

void RenderSystem::removeRenderer(MeshRenderer& renderer) {
    leave(renderers_, renderer);
}

} // namespace sq
