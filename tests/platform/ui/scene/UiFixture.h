/*
 * Builds a new engine for each test and gives the tests short calls to fill a scene, step time,
 * send input and read back what would be drawn. A test either loads scene 0 of the content with
 * loadPopup() or makes objects with makeCanvas() and element(), then calls frames() and looks at
 * the result of draw(). All of these work on the one engine_, so objects and queued input carry
 * over from call to call within a test. Input is only queued by pointer(); a frame has to run
 * before its effect can be checked.
 */
#pragma once
// A headless engine with rendering and the interface installed, at exact 60 fps, on the 1080 x 1920 headless
// screen; with the test content folder (tests/content/ui) or none (objects made by code).
#include "platform/core/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/ui/scene/Button.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/Image.h"
#include "platform/ui/scene/InstallUi.h"
#include "platform/ui/scene/Label.h"
#include "platform/ui/scene/Panel.h"
#include "platform/ui/scene/UIRect.h"
#include "platform/ui/scene/UISystem.h"
#include "tests/platform/ui/scene/ClickCounter.h"

#include <gtest/gtest.h>

namespace sq {

class UiFixture : public testing::Test {
protected:
    // The comma runs prepare() before the content is opened and the engine made, so the component
    // classes are registered by then. Both helpers are static because no member exists yet.
    explicit UiFixture(bool withContent = true) : engine_((prepare(), library(withContent))) {
        engine_.setFixedFrameTime(true);
        installRender(engine_, nullptr);
        installUi(engine_);
        // Borrowed from the engine, and there to be found only after installUi.
        ui_ = engine_.facility<UISystem>();
    }
    // Undoes the setting made in prepare(), which belongs to the whole process and would otherwise
    // silence later tests.
    ~UiFixture() override { setLogToStderr(true); }

    Scene& scene() { return engine_.scene(); }
    void loadPopup() {
        const Status status = engine_.content().buildScene(0, scene());
        // A failure here leaves only this function; the test that called it goes on.
        ASSERT_TRUE(status.ok()) << status.error;
    }
    SceneObject at(const char* path) { return scene().findByPath(path); }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine_.runFrame(0.0f);
    }
    // This frame's interface quads, as the renderer would get them
    const std::vector<InterfaceQuad>& draw() {
        // The list returned is the one in frame_, so a reference kept from an earlier draw()
        // changes with this call.
        frame_.clear();
        ui_->contribute(frame_, CameraView{});
        return frame_.interfaceQuads;
    }
    void pointer(InputEvent::Kind kind, Vec2 position) {
        InputEvent event;
        event.kind = kind;
        event.position = position;
        engine_.input().queue(event);
    }
    // Press and release each get a frame of their own, so they are never handled together.
    void tap(Vec2 position) {
        pointer(InputEvent::Kind::PointerDown, position);
        frames();
        pointer(InputEvent::Kind::PointerUp, position);
        frames();
    }

    // Objects made by code: a screen canvas, and elements with a rectangle under a parent
    SceneObject makeCanvas(const char* name = "Canvas") {
        const SceneObject root = scene().createObject(name);
        scene().addComponent(root, cls("Canvas"));
        return root;
    }
    template <class T>
    T* element(const char* name, SceneObject parent, Vec2 size, Vec2 position = Vec2{0.0f}) {
        SceneObject object = scene().createObject(name, parent);
        object.setLocalPosition({position.x, position.y, 0.0f});
        auto* rect = scene().addComponent<UIRect>(object, cls("UIRect"));
        rect->size = size;
        // Comes after the size is set, so that the rectangle is placed with it.
        rect->place();
        // The cast is unchecked: componentName<T>() must give the class name that T was registered
        // under.
        return static_cast<T*>(scene().addComponent(object, cls(componentName<T>())));
    }
    // The name must be registered already, since the result is dereferenced as it comes.
    static const ComponentClass& cls(const char* name) { return *ComponentRegistry::global().find(name); }
    // Has no general body: a type without a specialisation below fails at link time.
    template <class T> static const char* componentName();

    Engine engine_;
    UISystem* ui_ = nullptr;
    RenderFrame frame_;

private:
    static void prepare() {
        ClickCounter::registerClass();
        registerUiComponents();
        // The journal is shared by all tests in the process, so clicks from the test before are
        // dropped.
        ClickCounter::journal().clear();
        setLogToStderr(false);
    }
    static std::unique_ptr<ContentLibrary> library(bool withContent) {
        if (!withContent)
            return ContentLibrary::empty();
        Status status;
        auto content = ContentLibrary::open(std::string(SQUEAKY_SOURCE_DIR) + "/tests/content/ui", status);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(status.ok()) << status.error;
        return content;
    }
};

// A full specialisation is an ordinary function, so it needs inline to be defined in a header that
// several tests include.
template <> inline const char* UiFixture::componentName<Image>() {
    return "Image";
}
template <> inline const char* UiFixture::componentName<Panel>() {
    return "Panel";
}
template <> inline const char* UiFixture::componentName<Label>() {
    return "Label";
}
template <> inline const char* UiFixture::componentName<Button>() {
    return "Button";
}

} // namespace sq
