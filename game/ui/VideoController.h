// VideoController: sits beside the video player of the intro and the outro and moves the game on when
// the video ends (or is skipped): the intro into the first level, the outro back to the main menu.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class VideoPlayer;
}  // namespace engine

class VideoController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<VideoController>& t);

    void Start() override;

private:
    void EndReached(engine::VideoPlayer& vp);

    engine::Ref<engine::VideoPlayer> videoPlayer;  // the player on this object, taken on the first frame
};
