#include "app/common/InputScript.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace app {

std::vector<ScriptEvent> ParseInputScript(std::istream& in, const std::string& name, const engine::Input& input) {
    std::string controlNames;
    for (engine::Control c : input.controls()) controlNames += (controlNames.empty() ? "" : " ") + input.ControlName(c);
    std::vector<ScriptEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameWord, what;
        if (!(words >> frameWord)) continue;
        auto fail = [&](const std::string& why) { throw std::runtime_error(name + ":" + std::to_string(number) + ": " + why); };
        ScriptEvent ev;
        size_t used = 0;
        // Plain decimal digits only: no sign, no hex, nothing that reads as a different frame than it shows.
        if (frameWord.find_first_not_of("0123456789") == std::string::npos) {
            try {
                ev.frame = std::stol(frameWord, &used);
            } catch (const std::exception&) {
                used = 0;
            }
        }
        if (used != frameWord.size() || ev.frame < 0) fail("'" + frameWord + "' is not a frame number");
        if (!(words >> what)) fail("missing control after the frame number");
        if (what == "tap") {
            ev.kind = ScriptEvent::Kind::TAP;
            if (!(words >> ev.x >> ev.y)) fail("a tap needs two coordinates");
            if (ev.x < 0 || ev.x > 1 || ev.y < 0 || ev.y > 1) fail("tap coordinates are between 0 and 1");
        } else {
            if (!input.ParseControl(what, ev.control)) fail("unknown control '" + what + "' (" + controlNames + ", or tap)");
            std::string state;
            if (!(words >> state) || (state != "down" && state != "up")) fail("expected 'down' or 'up' after " + what);
            ev.kind = state == "down" ? ScriptEvent::Kind::PRESS : ScriptEvent::Kind::RELEASE;
        }
        std::string extra;
        if (words >> extra) fail("unexpected '" + extra + "'");
        events.push_back(ev);
    }
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

InputScriptPlayer::InputScriptPlayer(engine::Input& input, std::vector<ScriptEvent> events)
    : input(input), events(std::move(events)) {}

void InputScriptPlayer::PollInput() {
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const ScriptEvent& ev = events[next];
        switch (ev.kind) {
            case ScriptEvent::Kind::PRESS: input.Press(ev.control, SOURCE); break;
            case ScriptEvent::Kind::RELEASE: input.Release(ev.control, SOURCE); break;
            case ScriptEvent::Kind::TAP:
                input.AddPointer({0, {ev.x, ev.y}, true});
                input.AddPointer({0, {ev.x, ev.y}, false});
                input.touchUsed = true;
                break;
        }
    }
    ++frame;
}

}  // namespace app
