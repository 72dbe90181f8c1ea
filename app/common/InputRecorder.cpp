#include "app/common/InputRecorder.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/RunSummary.h"
#include "engine/runtime/Engine.h"

namespace app {

namespace {

// Nine significant digits read back as the very same float.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string At(engine::Vector2 p) { return Exact(p.x) + " " + Exact(p.y); }

// Both edges in one frame: a control still held went up and down again, one let go went down and up.
template <class Write>
void Edges(bool wentDown, bool wentUp, bool held, Write write) {
    if (wentDown && wentUp && held) {
        write("up");
        write("down");
        return;
    }
    if (wentDown) write("down");
    if (wentUp) write("up");
}

}  // namespace

InputRecorder::InputRecorder(engine::Engine& engine, std::ostream& out, std::uint32_t seed) : engine(engine), out(out) {
    out << "# frostbound recording: frostbound-sim --input plays it back\nseed " << seed << "\n";
    out << "store " << StoreSummary(engine.settings()).dump() << "\n";
    out.flush();
}

void InputRecorder::PollInput() {
    const engine::Input& input = engine.input;
    const long frame = engine.time.frameCount() - 1;
    const std::string f = std::to_string(frame);
    const float dt = engine.time.unscaledDeltaTime();
    elapsed_ += static_cast<double>(dt);
    if (!skipTime) out << f << " dt " << Exact(dt) << "\n";
    skipTime = false;
    for (engine::Control c : input.controls())
        Edges(input.GetDown(c), input.GetUp(c), input.Get(c),
              [&](const char* state) { out << f << " " << input.ControlName(c) << " " << state << "\n"; });
    bool mouseWentDown = false;
    for (int b = 0; b < engine::Input::MOUSE_BUTTONS; ++b) {
        mouseWentDown = mouseWentDown || input.GetMouseButtonDown(b);
        Edges(input.GetMouseButtonDown(b), input.GetMouseButtonUp(b), input.GetMouseButton(b), [&](const char* state) {
            out << f << " mouse " << b << " " << state << " " << At(input.mousePosition) << "\n";
        });
    }
    for (const engine::PointerInput& p : input.Pointers()) {
        // A held pointer's move arrives as another "down" at its new place, and plays back the same way.
        out << f << " pointer " << p.pointerId << " " << (p.down ? "down" : "up") << " " << At(p.position) << "\n";
    }
    if (input.anyPressDown() && !mouseWentDown) out << f << " key\n";
    out.flush();
}

}  // namespace app
