#include "shell/InstallShell.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneContracts.h"
#include "platform/services/AdService.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/AdsInitializer.h"
#include "shell/Button_Restart.h"
#include "shell/Button_Vibro.h"
#include "shell/Buttons.h"
#include "shell/Buttons_Vibro.h"
#include "shell/Character.h"
#include "shell/Check.h"
#include "shell/Cloud.h"
#include "shell/Data.h"
#include "shell/Destroy.h"
#include "shell/FPSDisplay.h"
#include "shell/FadeScreen.h"
#include "shell/InterstitialAd.h"
#include "shell/KitContract.h"
#include "shell/Main.h"
#include "shell/Motion.h"
#include "shell/MyBanners.h"
#include "shell/Shell.h"
#include "shell/UI.h"
#include "shell/Whoop.h"
#include "shell/iOSFPS.h"

namespace sq {

namespace {

// Content class names: scenes and templates name them, so they never change
void registerShellClasses() {
    // The progress record's store holder is "_Data" in content; every other name is the class's
    ComponentRegistry& registry = ComponentRegistry::global();
    registry.add<Data>("_Data");
    registry.addAll<Achievement, Main, iOSFPS, AdsInitializer, InterstitialAd, Character, Cloud, Whoop, Check,
                    Motion, FadeScreen, Destroy, FPSDisplay, UI, Buttons, Buttons_Vibro, Button_Vibro,
                    Button_Restart, MyBanners>();

    // Taken at their process-start values, which StaticFields::resetAll puts back
    Achievement::registerStaticFields();
    Buttons_Vibro::registerStaticFields();
    Button_Vibro::registerStaticFields();

    SceneContracts::global().add(kitContract());
}

} // namespace

void installShell(Engine& engine) {
    static const bool registered = (registerShellClasses(), true);
    (void)registered;

    // The game's settings; an engine without a content folder (tests built by code) has none
    ShellSettings settings;
    if (!engine.content().folder().empty()) {
        const std::string file = engine.content().folder() + "/settings.json";
        if (Status s = ShellSettings::read(file, settings); !s.ok()) {
            logLine(s.error);
        }
    }

    // The customer and every popup move by tweens; an app that has not installed them gets them here
    if (engine.facility<Tweens>() == nullptr) {
        Tweens::install(engine);
    }

    auto shell = std::make_unique<Shell>(std::move(settings), engine.facility<AdService>(), engine.time());
    engine.setFacility<Shell>(shell.get());
    engine.addSystem(std::move(shell), {FrameStage::Services});
}

} // namespace sq
