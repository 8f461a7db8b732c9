/*
 * Restarts by loading the current scene index again, after asking that scene's InterstitialAd to
 * show, since the lookup needs the scene still in place.
 */
#include "shell/Button_Restart.h"

#include "platform/scene/Engine.h"
#include "shell/InterstitialAd.h"

namespace sq {

void Button_Restart::describe(ClassBuilder<Button_Restart>& c) {
    c.operation("Restart", &Button_Restart::restart);
}

void Button_Restart::restart() {
    if (InterstitialAd* ad = scene().findComponent<InterstitialAd>()) {
        ad->showAd();
    }
    engine().loadScene(engine().sceneIndex());
}

} // namespace sq
