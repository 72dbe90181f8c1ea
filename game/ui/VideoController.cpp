/*
 * Start hooks EndReached to the video player on the same object, and the scene current at that
 * moment decides where the game goes next. If the video player or the scene controller is missing,
 * an error is logged and no scene change is requested.
 */
#include "game/ui/VideoController.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "game/progress/SceneController.h"

void VideoController::Start() {
    videoPlayer = gameObject().GetComponent<engine::VideoPlayer>();
    if (!videoPlayer) {
        log().Error("VideoController: " + gameObject().name() + " has no VideoPlayer; the scene cannot move on");
        return;
    }
    videoPlayer->AddEndReachedListener([this](engine::VideoPlayer& vp) { EndReached(vp); }, this);
}

void VideoController::EndReached(engine::VideoPlayer&) {
    SceneController* scenes = SceneController::Instance.get();
    if (!scenes) {
        log().Error("VideoController: no SceneController in '" + engine().activeScene().name() + "'; staying here");
        return;
    }
    // Any scene other than the intro, not just the outro, leads to the main menu.
    if (scenes->currentScene == SceneController::introScene) scenes->StartLevelOneScene();
    else scenes->StartMainMenuScene();
}
