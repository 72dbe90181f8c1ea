// A recorded input script for headless runs: one event per line, `#` starts a comment.
//   <frame> <control> down|up      controls: the game's (left right jump attack cast drop menu up submit fps)
//   <frame> tap <x> <y>            press and release at normalised screen coordinates (0..1, top left)
// An event on frame N is seen by frame N's input poll; frames count from 0.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/Input.h"

namespace app {

struct ScriptEvent {
    long frame = 0;
    enum class Kind { PRESS, RELEASE, TAP } kind = Kind::PRESS;
    engine::Control control{};
    float x = 0, y = 0;
};

/// Parses a script whose controls are those declared on `input`; throws std::runtime_error "<name>:<line>: <what is wrong>".
std::vector<ScriptEvent> ParseInputScript(std::istream& in, const std::string& name, const engine::Input& input);

/// Feeds a script into the engine's input, frame by frame.
class InputScriptPlayer : public engine::EngineModule {
public:
    static constexpr int SOURCE = 7;  // the input source bit the script holds controls with

    InputScriptPlayer(engine::Input& input, std::vector<ScriptEvent> events);
    void PollInput() override;

private:
    engine::Input& input;
    std::vector<ScriptEvent> events;  // sorted by frame
    size_t next = 0;
    long frame = 0;
};

}  // namespace app
