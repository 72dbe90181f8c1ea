/*
 * Turns a profile phase into the lower-case word printed for it; OTHER, the COUNT sentinel and
 * values outside the enum come out as "other".
 */
#include "engine/core/FrameProfile.h"

namespace engine {

const char* ProfilePhaseName(ProfilePhase phase) {
    switch (phase) {
        case ProfilePhase::PHYSICS: return "physics";
        case ProfilePhase::BEHAVIOURS: return "behaviours";
        case ProfilePhase::ANIMATION: return "animation";
        case ProfilePhase::UI: return "ui";
        case ProfilePhase::DRAWING: return "drawing";
        case ProfilePhase::PRESENT: return "present";
        case ProfilePhase::OTHER:
        case ProfilePhase::COUNT: break;
    }
    return "other";
}

}  // namespace engine
