/*
 * Turns a text script into frame-stamped events and feeds them to the engine's input.
 * ParseInputScript reads line by line, throws at the first bad line and returns the events sorted
 * by frame, while seed and store lines go into the header instead. FrameTimes picks out the dt
 * events for whoever steps the frames. InputScriptPlayer walks the same list with one cursor and
 * applies what is due at each poll; it counts frames by its own polls, so it needs exactly one per
 * frame.
 */
#include "app/common/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Plain decimal digits only: no sign, no hex, nothing that reads as a different number than it shows.
bool Digits(const std::string& word, long max, long& out) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
    // A word of digits can still be too long for a long; stol then throws, and the caller sees the
    // same false as for a malformed word.
    try {
        size_t used = 0;
        out = std::stol(word, &used);
        return used == word.size() && out >= 0 && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::vector<ScriptEvent> ParseInputScript(std::istream& in, const std::string& name, const engine::Input& input,
                                          ScriptHeader* header) {
    std::string controlNames;
    for (engine::Control c : input.controls()) controlNames += (controlNames.empty() ? "" : " ") + input.ControlName(c);
    std::vector<ScriptEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameWord, what;
        // Blank and comment-only lines are skipped here, but the loop still counts them, so the
        // line numbers in errors match the file.
        if (!(words >> frameWord)) continue;
        // Always throws, so the code after a failed check can rely on the check having passed.
        auto fail = [&](const std::string& why) { throw std::runtime_error(name + ":" + std::to_string(number) + ": " + why); };
        auto position = [&](ScriptEvent& ev, const std::string& of) {
            if (!(words >> ev.x >> ev.y)) fail(of + " needs two coordinates");
            // Written as a negated range test so that a NaN, which fails every comparison, is
            // refused as well.
            if (!(ev.x >= 0 && ev.x <= 1 && ev.y >= 0 && ev.y <= 1)) fail(of + " coordinates are between 0 and 1");
        };
        auto upOrDown = [&](const std::string& after) {
            std::string state;
            if (!(words >> state) || (state != "down" && state != "up")) fail("expected 'down' or 'up' after " + after);
            return state == "down";
        };
        ScriptEvent ev;
        const bool headerLine = frameWord == "seed" || frameWord == "store";
        // Past this line a seed or store line implies a non-null header, which both branches
        // dereference unchecked.
        if (headerLine && !header) fail("a " + frameWord + " line is not taken here");
        if (frameWord == "seed") {
            std::string value;
            long n = 0;
            if (!(words >> value) || !Digits(value, 4294967295L, n)) fail("seed takes a whole number from 0 to 4294967295");
            if (header->seed) fail("the seed is given twice");
            header->seed = static_cast<std::uint32_t>(n);
        } else if (frameWord == "store") {
            if (header->store) fail("the saved progress is given twice");
            std::string rest;
            // Takes everything left on the line, spaces included, so the check for extra words at
            // the end finds nothing after a store line.
            std::getline(words, rest);
            // Exceptions are switched off for this parse: bad JSON, or no JSON at all, comes back
            // as a discarded value and is reported with the file and line like other errors.
            auto store = std::make_shared<engine::Json>(engine::Json::parse(rest, nullptr, false));
            if (store->is_discarded() || !store->is_object()) fail("store takes a JSON object of saved-progress keys");
            header->store = std::move(store);
        } else {
            if (!Digits(frameWord, std::numeric_limits<long>::max(), ev.frame)) fail("'" + frameWord + "' is not a frame number");
            if (!(words >> what)) fail("missing control after the frame number");
            if (what == "tap") {
                ev.kind = ScriptEvent::Kind::TAP;
                position(ev, "a tap");
            } else if (what == "dt") {
                ev.kind = ScriptEvent::Kind::FRAME_TIME;
                if (!(words >> ev.seconds) || !std::isfinite(ev.seconds) || ev.seconds < 0 || ev.seconds > 1)
                    fail("dt takes the frame's seconds, from 0 to 1");
            } else if (what == "mouse") {
                std::string button;
                long b = 0;
                if (!(words >> button) || !Digits(button, engine::Input::MOUSE_BUTTONS - 1, b))
                    fail("mouse takes a button from 0 to " + std::to_string(engine::Input::MOUSE_BUTTONS - 1));
                ev.id = static_cast<int>(b);
                // The words are read in order from one stream, so the state has to be taken before
                // the position: "mouse 0 down 0.5 0.5".
                ev.kind = upOrDown("mouse " + button) ? ScriptEvent::Kind::MOUSE_DOWN : ScriptEvent::Kind::MOUSE_UP;
                position(ev, "a mouse button");
            } else if (what == "pointer") {
                std::string id;
                long n = 0;
                if (!(words >> id) || !Digits(id, 1000, n)) fail("pointer takes an id from 0 to 1000");
                ev.id = static_cast<int>(n);
                ev.kind = upOrDown("pointer " + id) ? ScriptEvent::Kind::POINTER_DOWN : ScriptEvent::Kind::POINTER_UP;
                position(ev, "a pointer");
            } else if (what == "key") {
                ev.kind = ScriptEvent::Kind::ANY_KEY;
            } else {
                // Control names are tried last, so a control that shared a name with a keyword
                // above, such as "tap" or "key", could not be scripted.
                if (!input.ParseControl(what, ev.control)) fail("unknown control '" + what + "' (" + controlNames + ", or tap)");
                ev.kind = upOrDown(what) ? ScriptEvent::Kind::PRESS : ScriptEvent::Kind::RELEASE;
            }
        }
        std::string extra;
        if (words >> extra) fail("unexpected '" + extra + "'");
        if (!headerLine) events.push_back(ev);
    }
    // The sort must be stable: events of one frame keep their script order, which matters when a
    // control goes up and down again within a frame.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

std::map<long, float> FrameTimes(const std::vector<ScriptEvent>& events) {
    std::map<long, float> times;
    for (const ScriptEvent& ev : events)
        if (ev.kind == ScriptEvent::Kind::FRAME_TIME) times[ev.frame] = ev.seconds;
    return times;
}

// The events must already be sorted by frame, as ParseInputScript returns them; the player does
// not sort them and stops at the first event not yet due.
InputScriptPlayer::InputScriptPlayer(engine::Input& input, std::vector<ScriptEvent> events)
    : input(input), events(std::move(events)) {}

void InputScriptPlayer::PollInput() {
    // With events on frames 0, 2 and 2, the first poll applies one, the second none and the third
    // both, in order.
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const ScriptEvent& ev = events[next];
        const engine::Vector2 at{ev.x, ev.y};
        switch (ev.kind) {
            case ScriptEvent::Kind::PRESS: input.Press(ev.control, SOURCE); break;
            case ScriptEvent::Kind::RELEASE: input.Release(ev.control, SOURCE); break;
            case ScriptEvent::Kind::TAP:
                // Down and up are both queued in the same poll, so a tap needs no later event to
                // release it.
                input.AddPointer({0, at, true});
                input.AddPointer({0, at, false});
                input.touchUsed = true;
                break;
            case ScriptEvent::Kind::FRAME_TIME: break;  // the runner steps the frame with it
            case ScriptEvent::Kind::MOUSE_DOWN:
            case ScriptEvent::Kind::MOUSE_UP:
                // The mouse's pointer events are lines of their own; this is the button the player reads.
                input.mousePosition = at;
                input.SetMouseButton(ev.id, ev.kind == ScriptEvent::Kind::MOUSE_DOWN);
                if (ev.kind == ScriptEvent::Kind::MOUSE_DOWN) input.NotePress();
                break;
            case ScriptEvent::Kind::POINTER_DOWN:
            case ScriptEvent::Kind::POINTER_UP:
                input.AddPointer({ev.id, at, ev.kind == ScriptEvent::Kind::POINTER_DOWN});
                if (ev.id != 0) input.touchUsed = true;  // pointer 0 is the mouse; the others are fingers
                break;
            case ScriptEvent::Kind::ANY_KEY: input.NotePress(); break;
        }
    }
    // Advanced after the events are applied, so the first poll handles frame 0.
    ++frame;
}

}  // namespace app
