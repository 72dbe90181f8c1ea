/*
 * Turns a JSON storyboard into checked structs and refuses any key it does not know.
 * ReadStoryboard parses the file and hands each shot to ReadShot, which hands each layer to
 * ReadLayer. Every level extends a path such as intro.shots[0].layers[2].fps, which the error
 * messages carry. Limits are checked once an object's keys have all been read, so they hold for
 * struct defaults too and do not depend on the order of keys.
 */
#include "tools/videogen/Storyboard.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace videogen {

namespace {

using Json = nlohmann::ordered_json;

// Accepts whole and fractional JSON numbers alike. Callers that need an int cast the result, which
// drops the fraction: an fps of 29.97 is stored as 29.
float Number(const Json& j, const std::string& where) {
    if (!j.is_number()) throw std::runtime_error(where + ": expected a number");
    return j.get<float>();
}

std::string Text(const Json& j, const std::string& where) {
    if (!j.is_string()) throw std::runtime_error(where + ": expected a string");
    return j.get<std::string>();
}

// Takes true or false alone; 0 and 1 are refused.
bool Flag(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw std::runtime_error(where + ": expected true or false");
    return j.get<bool>();
}

// The match is exact, so "Bottom" and "center" are both refused.
Layer::Anchor ReadAnchor(const std::string& name, const std::string& where) {
    if (name == "bottom") return Layer::Anchor::BOTTOM;
    if (name == "topleft") return Layer::Anchor::TOP_LEFT;
    if (name == "bottomleft") return Layer::Anchor::BOTTOM_LEFT;
    if (name == "centre") return Layer::Anchor::CENTRE;
    throw std::runtime_error(where + ": anchor is bottom, topleft, bottomleft or centre");
}

Layer ReadLayer(const Json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + ": expected a layer object");
    // The kind is settled before the fields are read, so a "parallax" key in the file still
    // overrides the 0 that text and fill layers start with. If several kind keys are present, the
    // first one tested below decides.
    Layer l;
    // The key that names the layer's kind; lettering and flat colour sit on the screen, not in the world.
    if (j.contains("sprite")) l.kind = Layer::Kind::SPRITE;
    else if (j.contains("ground")) l.kind = Layer::Kind::GROUND;
    else if (j.contains("snow")) l.kind = Layer::Kind::SNOW;
    else if (j.contains("text")) l.kind = Layer::Kind::TEXT, l.parallax = 0;
    else if (j.contains("fill")) l.kind = Layer::Kind::FILL, l.parallax = 0;
    else if (j.contains("light")) l.kind = Layer::Kind::LIGHT;
    else throw std::runtime_error(where + ": a layer has one of sprite, ground, snow, text, fill or light");
    // Looked up ahead of the loop because "at" or "path" may stand before "ease" in the file, and
    // their keyframes need the flag when they are read. Alpha and tint do not use it.
    const bool ease = j.contains("ease") && Flag(j["ease"], where + ".ease");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "sprite") l.sprite = Text(value, at);
        else if (key == "text") l.text = Text(value, at);
        else if (key == "style") l.style = Text(value, at);
        else if (key == "fill" || key == "light") l.color = Text(value, at);
        else if (key == "radius") l.radius = Number(value, at);
        else if (key == "ground") {
            // Both ends are needed, and fractions are cut towards zero: [-3.5, 10] covers from -3
            // to 10.
            if (!value.is_array() || value.size() != 2) throw std::runtime_error(at + ": expected [from x, to x]");
            l.groundFrom = static_cast<int>(Number(value[0], at));
            l.groundTo = static_cast<int>(Number(value[1], at));
        } else if (key == "snow") l.flakes = static_cast<int>(Number(value, at));
        else if (key == "seed") l.seed = static_cast<std::uint32_t>(Number(value, at));
        else if (key == "wind") l.wind = Number(value, at);
        else if (key == "fall") l.fall = Number(value, at);
        else if (key == "at" || key == "path") l.position = Keyframes::Read(value, 2, ease, at);
        else if (key == "alpha") l.alpha = Keyframes::Read(value, 1, false, at);
        else if (key == "tint") l.tint = Keyframes::Read(value, 3, false, at);
        else if (key == "parallax") l.parallax = Number(value, at);
        else if (key == "start") l.start = Number(value, at);
        else if (key == "end") l.end = Number(value, at);
        else if (key == "fade") l.fade = Number(value, at);
        else if (key == "flip") l.flip = Flag(value, at);
        else if (key == "repeat") l.repeat = Flag(value, at);
        else if (key == "loop") l.loop = Flag(value, at);
        else if (key == "ease") continue;
        else if (key == "fps") l.fps = Number(value, at);
        else if (key == "scale") l.scale = static_cast<int>(Number(value, at));
        else if (key == "anchor") l.anchor = ReadAnchor(Text(value, at), at);
        else if (key == "frames") {
            // The numbers are kept in the order given and are not compared here with the frames
            // the animation has.
            if (!value.is_array()) throw std::runtime_error(at + ": expected a list of frame numbers");
            for (const auto& f : value) l.frames.push_back(static_cast<int>(Number(f, at)));
        } else throw std::runtime_error(at + ": unknown layer field");
    }
    if (l.scale < 1 || l.scale > 8) throw std::runtime_error(where + ".scale: from 1 to 8");
    if (l.fps <= 0) throw std::runtime_error(where + ".fps: must be above 0");
    // The radius defaults to 0, so a light that leaves it out is refused here as well.
    if (l.kind == Layer::Kind::LIGHT && l.radius < 1) throw std::runtime_error(where + ".radius: a light needs a radius of at least 1");
    // The end defaults to infinity, so a layer that gives just a start passes. Equal times are
    // refused: start 3 with end 3 would leave no time to show.
    if (l.end <= l.start) throw std::runtime_error(where + ": end must come after start");
    // Checked for text layers alone; on another kind the style is stored unchecked.
    if (l.kind == Layer::Kind::TEXT && l.style != "title" && l.style != "subtitle" && l.style != "caption")
        throw std::runtime_error(where + ".style: title, subtitle or caption");
    return l;
}

// Reads one shot. Its camera keyframes hold two values and are always eased, unlike a layer's
// position, which is eased on request. Layers are appended in file order, and that order must be
// kept because it decides what is drawn on top.
Shot ReadShot(const Json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + ": expected a shot object");
    Shot s;
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "duration") s.duration = Number(value, at);
        else if (key == "fadeIn") s.fadeIn = Number(value, at);
        else if (key == "fadeOut") s.fadeOut = Number(value, at);
        else if (key == "camera") s.camera = Keyframes::Read(value, 2, true, at);
        else if (key == "note") continue;  // a line for whoever edits the shot
        else if (key == "layers") {
            if (!value.is_array()) throw std::runtime_error(at + ": expected a list of layers");
            for (size_t i = 0; i < value.size(); ++i) s.layers.push_back(ReadLayer(value[i], at + "[" + std::to_string(i) + "]"));
        } else throw std::runtime_error(at + ": unknown shot field");
    }
    // The duration defaults to 0, so this also catches a shot that does not give one.
    if (s.duration <= 0) throw std::runtime_error(where + ".duration: must be above 0");
    return s;
}

}  // namespace

float Storyboard::Duration() const {
    float total = 0;
    for (const Shot& s : shots) total += s.duration;
    return total;
}

// Rounds once for the whole video, so the fractions of single shots are not lost: three shots of
// 1.01 s at 30 fps make 90.9, hence 91 frames, where rounding each shot would give 90.
int Storyboard::FrameCount() const { return static_cast<int>(std::lround(Duration() * static_cast<float>(fps))); }

Storyboard ReadStoryboard(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read");
    Json j;
    try {
        j = Json::parse(in);
    } catch (const std::exception& e) {
        // The parser's message does not know which file it was reading, so the path is put in
        // front.
        throw std::runtime_error(path + ": " + e.what());
    }
    Storyboard board;
    // The name comes from the file, not from a key inside it. It also heads every error path
    // below.
    board.name = std::filesystem::path(path).stem().string();
    const std::string where = board.name;
    if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "output") board.output = Text(value, at);
        else if (key == "music") board.music = Text(value, at);
        else if (key == "fps") board.fps = static_cast<int>(Number(value, at));
        else if (key == "scale") board.scale = static_cast<int>(Number(value, at));
        else if (key == "shots") {
            if (!value.is_array() || value.empty()) throw std::runtime_error(at + ": expected a list of shots");
            for (size_t i = 0; i < value.size(); ++i) board.shots.push_back(ReadShot(value[i], at + "[" + std::to_string(i) + "]"));
        } else throw std::runtime_error(at + ": unknown field");
    }
    // The output must be a bare file name: "../intro.webm" is refused for its slash.
    if (board.output.empty() || board.output.find('/') != std::string::npos)
        throw std::runtime_error(where + ".output: a file name such as \"" + board.name + ".webm\"");
    if (board.music.empty()) throw std::runtime_error(where + ".music: the stem of a music source in audio/src/");
    if (board.shots.empty()) throw std::runtime_error(where + ": no shots");
    // The value was cut to an int before this test, so 0.5 has become 0 and is refused, while 60.9
    // has become 60 and passes.
    if (board.fps < 1 || board.fps > 60) throw std::runtime_error(where + ".fps: from 1 to 60");
    if (board.scale < 1 || board.scale > 4) throw std::runtime_error(where + ".scale: from 1 to 4");
    return board;
}

}  // namespace videogen
