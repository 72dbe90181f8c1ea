// VideoController: sits beside the video player of the intro and the outro and moves the game on when
// the video ends (or is skipped): the intro into the first level, the outro back to the main menu.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class VideoPlayer;
}

class VideoController : public engine::Behaviour {
public:
    void Start() override;

private:
    void EndReached(engine::VideoPlayer& vp);

    engine::Ref<engine::VideoPlayer> videoPlayer;  // the player on this object, taken on the first frame
};
