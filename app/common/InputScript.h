// A recorded input script for headless runs: one event per line, `#` starts a comment.
//   <frame> <control> down|up      controls: the game's (left right jump attack cast drop menu up submit fps reload)
//   <frame> tap <x> <y>            press and release at normalised screen coordinates (0..1, top left)
// What the game writes with --record adds, so a run plays back as it was played:
//   <frame> dt <seconds>           that frame's time (frames without one take the runner's default)
//   <frame> mouse <button> down|up <x> <y>   a mouse button (0 primary, 1 secondary, 2 middle) at a position
//   <frame> pointer <id> down|up <x> <y>  a pointer (the mouse is pointer 0, fingers above it); a held
//                                          pointer that moves goes "down" again at its new place
//   <frame> key                    a key that plays no control went down (what "press any key" waits for)
//   seed <n>                       the random seed the run was played with
//   store {"key": value, ...}      the saved progress the run started from (the game's keys)
// An event on frame N is seen by frame N's input poll; frames count from 0.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"

namespace app {

struct ScriptEvent {
    long frame = 0;
    enum class Kind { PRESS, RELEASE, TAP, FRAME_TIME, MOUSE_DOWN, MOUSE_UP, POINTER_DOWN, POINTER_UP, ANY_KEY } kind =
        Kind::PRESS;
    engine::Control control{};
    float x = 0, y = 0;
    int id = 0;  // the mouse button or the pointer
    float seconds = 0;  // a frame time
};

/// What a recording says of the run as a whole.
struct ScriptHeader {
    std::optional<std::uint32_t> seed;
    /// The saved progress, a JSON object of the game's keys (nothing when the script has no store line).
    std::shared_ptr<const engine::Json> store;
};

/// Parses a script whose controls are those declared on `input`; throws std::runtime_error "<name>:<line>: <what is wrong>".
/// The `seed` and `store` lines are handed back through `header` when given (and refused when not).
std::vector<ScriptEvent> ParseInputScript(std::istream& in, const std::string& name, const engine::Input& input,
                                          ScriptHeader* header = nullptr);

/// The recorded frame times of a script, by frame.
std::map<long, float> FrameTimes(const std::vector<ScriptEvent>& events);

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
