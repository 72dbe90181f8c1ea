// SkeletonControllerArcher: the ranged skeleton that shoots arrows; everything but the log line of a shot
// is shared with its sibling in SkeletonControllerRanged.
#pragma once

#include "game/mechanics/enemies/SkeletonControllerRanged.h"

namespace Platformer::Mechanics {

class SkeletonControllerArcher : public SkeletonControllerRanged {
protected:
    std::string_view ShotLine() const override { return "shoot arrow"; }
};

}  // namespace Platformer::Mechanics
