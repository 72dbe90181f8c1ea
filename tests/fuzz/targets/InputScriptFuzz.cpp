// An input script as the input, parsed against the game's controls and played for a few frames.
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/common/InputScript.h"
#include "engine/input/Input.h"
#include "game/GameControls.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

bool ParseInputScriptBytes(std::string_view bytes) {
    static engine::Input controls = [] {
        engine::Input input;
        Platformer::DefineGameControls(input);
        return input;
    }();
    std::istringstream in{std::string(bytes)};
    std::vector<app::ScriptEvent> events;
    try {
        events = app::ParseInputScript(in, "fuzzed.input", controls);
    } catch (const std::runtime_error&) {
        return false;
    }
    engine::Input input;
    Platformer::DefineGameControls(input);
    app::InputScriptPlayer player(input, std::move(events));
    for (int frame = 0; frame < 4; ++frame) player.PollInput();
    return true;
}

}  // namespace fuzz
