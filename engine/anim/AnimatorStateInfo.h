// AnimatorStateInfo: what an animator reports about the state it is playing (name, length,
// normalised time, loop). Normalised time counts passes: 2.25 is a quarter into the third pass.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    /// Seconds one pass of the state takes at its own speed (the animator's speed is not included).
    float length = 0;
    /// Passes completed plus the fraction of the current one; it keeps growing after a one-shot clip ends.
    float normalizedTime = 0;
    bool loop = false;
    float speed = 1;

    /// True when the state is named `stateName`.
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
