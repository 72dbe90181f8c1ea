/*
 * Turns the JSON of an animation controller into an AnimatorController, checking it on the way,
 * and answers lookups on the result. Load checks the name and reads the file, then passes the data
 * to Parse, which lets a ControllerReader fill a new controller. Names in the data become indexes
 * into the controller's vectors, so parameters and clips are read before the states, and the state
 * names before their transitions. The first problem found throws, so a caller gets a whole
 * controller or none. Those indexes stay right only while the vectors keep their order.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/DataLimits.h"
#include "engine/runtime/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

// Reads one controller file; `where` grows as the reader descends so every error names its place.
class ControllerReader {
public:
    // Holds references to the engine and the controller being filled, so both must outlive the
    // reader; the file name is its own copy and only labels errors.
    ControllerReader(Engine& engine, AnimatorController& out, std::string file) : engine(engine), out(out), file(std::move(file)) {}

    // The order of the sections matters, not their order in the file: conditions look up
    // parameters, states look up clips, and transitions look up states, each in what `out` already
    // holds.
    void Read(const Json& data) {
        Object(data, "", {"parameters", "clips", "states", "anyState", "defaultState"});
        if (data.contains("parameters")) ReadParameters(data["parameters"]);
        if (data.contains("clips")) ReadClips(data["clips"]);
        if (!data.contains("states") || !data["states"].is_array() || data["states"].empty())
            Fail("", "needs a non-empty array 'states'");
        const Json& states = data["states"];
        // Names first, so transitions may point at states listed later.
        for (size_t i = 0; i < states.size(); ++i) {
            // Errors count from 1, so states[0] is reported as "state 1".
            std::string where = "state " + std::to_string(i + 1);
            Object(states[i], where, {"name", "clip", "speed", "loop", "scripts", "transitions"});
            AnimatorState state;
            state.name = String(states[i], "name", where);
            // Only states already added are searched, so the second of two equal names is the one
            // reported. Unique names matter because transitions and the default state find their
            // target by name.
            if (out.FindState(state.name) >= 0) Fail(where, "state '" + state.name + "' is listed twice");
            out.states.push_back(std::move(state));
        }
        // The second pass fills the states in place. out.states has its final size by now, so the
        // references handed to ReadState stay valid and out.states[i] matches states[i].
        for (size_t i = 0; i < states.size(); ++i) ReadState(states[i], out.states[i]);
        if (data.contains("anyState")) {
            if (!data["anyState"].is_array()) Fail("anyState", "expected an array of transitions");
            for (size_t i = 0; i < data["anyState"].size(); ++i)
                out.anyStateTransitions.push_back(
                    ReadTransition(data["anyState"][i], "anyState, transition " + std::to_string(i + 1), true));
        }
        // Without this field defaultState keeps its initial 0, the first state listed; that index
        // exists because an empty list was refused above.
        if (data.contains("defaultState")) {
            std::string name = String(data, "defaultState", "");
            out.defaultState = out.FindState(name);
            if (out.defaultState < 0) Fail("defaultState", "unknown state '" + name + "'");
        }
    }

private:
    // Never returns, so callers go on to use a value straight after the check without a branch for
    // the failed case. An empty `where` leaves just the file name before the message.
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
        throw LoadError(file + ": " + (where.empty() ? "" : where + ": ") + message);
    }

    // Refuses keys outside `keys`, so a misspelt optional field such as "framerate" is an error
    // instead of silently leaving the default in place. A new field must be added to the list at
    // the call as well as read.
    void Object(const Json& j, const std::string& where, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) Fail(where, "expected an object");
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Fail(where, "unknown field '" + key + "'");
        }
    }

    // For required text: missing, of another type and empty all give the same error. The contains
    // test must come first, because operator[] on a const JSON object requires the key to exist.
    std::string String(const Json& j, const char* key, const std::string& where) const {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            Fail(where, std::string("field '") + key + "' must be a non-empty string");
        return j[key].get<std::string>();
    }

    // The fallback is for an absent key only: an explicit null is not a number and fails. Limits
    // on the value, such as not negative, are left to the caller.
    float Number(const Json& j, const char* key, float fallback, const std::string& where) const {
        if (!j.contains(key)) return fallback;
        float value = 0;
        if (!j[key].is_number()) Fail(where, std::string("field '") + key + "' must be a number");
        if (!ToFiniteFloat(j[key], value)) Fail(where, std::string("field '") + key + "' is out of range");
        return value;
    }

    // Takes only JSON true or false; 0, 1 and "true" are errors.
    bool Bool(const Json& j, const char* key, bool fallback, const std::string& where) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) Fail(where, std::string("field '") + key + "' must be true or false");
        return j[key].get<bool>();
    }

    void ReadParameters(const Json& list) {
        if (!list.is_array()) Fail("parameters", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "parameter " + std::to_string(i + 1);
            const Json& p = list[i];
            Object(p, where, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = String(p, "name", where);
            where = "parameter '" + param.name + "'";
            // From here errors name the parameter instead of its position, which is easier to find
            // in a long list.
            if (out.FindParameter(param.name) >= 0) Fail(where, "listed twice");
            std::string type = String(p, "type", where);
            if (type == "float") param.type = AnimatorParameterType::FLOAT;
            else if (type == "int") param.type = AnimatorParameterType::INT;
            else if (type == "bool") param.type = AnimatorParameterType::BOOL;
            else if (type == "trigger") param.type = AnimatorParameterType::TRIGGER;
            else Fail(where, "field 'type' must be float, int, bool or trigger, not '" + type + "'");
            if (p.contains("default")) {
                const Json& d = p["default"];
                // An int needs a JSON integer, so 3 passes and 3.0 does not, while a float takes
                // both. A trigger refuses any default and therefore starts unset.
                bool ok = param.type == AnimatorParameterType::FLOAT ? d.is_number()
                        : param.type == AnimatorParameterType::INT   ? d.is_number_integer()
                        : param.type == AnimatorParameterType::BOOL  ? d.is_boolean()
                                                                      : false;
                if (!ok) Fail(where, "field 'default' does not suit a " + type + " parameter");
                // Values of all types share one float field, so a bool becomes 0 or 1 here;
                // numbers go through the range check.
                if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                else if (!ToFiniteFloat(d, param.defaultValue)) Fail(where, "field 'default' is out of range");
            }
            out.parameters.push_back(std::move(param));
        }
    }

    // Clips are keyed by name in an object, so parsed data cannot hold two with the same name and
    // no duplicate check is needed. Their index comes from the iteration order of that object.
    void ReadClips(const Json& clips) {
        if (!clips.is_object()) Fail("clips", "expected an object of clips by name");
        for (const auto& [name, c] : clips.items()) {
            std::string where = "clip '" + name + "'";
            Object(c, where, {"frames", "frameRate", "loop", "events"});
            AnimationClip clip;
            clip.name = name;
            if (!c.contains("frames") || !c["frames"].is_array() || c["frames"].empty())
                Fail(where, "field 'frames' must be a non-empty array of sprite names");
            for (const Json& f : c["frames"]) {
                // Only the presence of a slash is tested; whether the atlas and sprite exist is
                // not looked up here.
                if (!f.is_string() || f.get<std::string>().find('/') == std::string::npos)
                    Fail(where, "frame " + f.dump() + " is not a sprite name \"<atlas>/<sprite>\"");
                clip.frames.push_back(f.get<std::string>());
            }
            // Must be settled before the events are read: ReadEvent divides frame numbers by it
            // and uses it through Length. An absent field keeps the clip's default of 12.
            clip.frameRate = Number(c, "frameRate", clip.frameRate, where);
            // A looping clip plays (and fires its events) once a pass: a pass shorter than a millisecond
            // would make one frame run it thousands of times.
            if (!(clip.frameRate > 0 && clip.frameRate <= limits::CLIP_FRAME_RATE))
                Fail(where, "field 'frameRate' must be above 0 and at most " + std::to_string(static_cast<int>(limits::CLIP_FRAME_RATE)));
            clip.loop = Bool(c, "loop", clip.loop, where);
            // Events keep the order of the list; they are not sorted by time.
            if (c.contains("events")) {
                if (!c["events"].is_array()) Fail(where, "field 'events' must be an array");
                for (size_t i = 0; i < c["events"].size(); ++i)
                    clip.events.push_back(ReadEvent(c["events"][i], clip, where + ", event " + std::to_string(i + 1)));
            }
            out.clips.push_back(std::move(clip));
        }
    }

    AnimationEvent ReadEvent(const Json& e, const AnimationClip& clip, const std::string& where) const {
        Object(e, where, {"time", "frame", "function", "argument"});
        AnimationEvent event;
        event.function = String(e, "function", where);
        // The two tests are equal both when neither key is present and when both are, so this one
        // comparison demands exactly one of them.
        if (e.contains("time") == e.contains("frame")) Fail(where, "give either 'time' (seconds) or 'frame'");
        // Events are stored in seconds whichever way they were given: frame 6 at 12 frames a
        // second becomes 0.5. Frames count from 0 and may be fractional.
        event.time = e.contains("time") ? Number(e, "time", 0, where) : Number(e, "frame", 0, where) / clip.frameRate;
        // The end of the clip itself is allowed: with 8 frames at 12 a second, frame 8 gives 0.667
        // s, the full length. The small margin keeps a time written as a rounded decimal from
        // being refused.
        if (event.time < 0 || event.time > clip.Length() + 1e-5f)
            Fail(where, "time " + std::to_string(event.time) + " s is outside the clip (" + std::to_string(clip.Length()) + " s)");
        if (e.contains("argument")) {
            const Json& a = e["argument"];
            float number = 0;
            int whole = 0;
            // Integers are tested first because is_number is true for them too. The spelling in
            // the file decides the type the handler is given: 3 is an int, 3.0 a float.
            if (a.is_number_integer()) {
                if (!ToInt(a, whole)) Fail(where, "field 'argument' is out of range");
                event.argument = whole;
            } else if (a.is_number()) {
                if (!ToFiniteFloat(a, number)) Fail(where, "field 'argument' is out of range");
                event.argument = number;
            } else if (a.is_boolean()) {
                event.argument = a.get<bool>();
            } else if (a.is_string()) {
                event.argument = a.get<std::string>();
            } else {
                Fail(where, "field 'argument' must be an int, a float, a bool or a string");
            }
        }
        return event;
    }

    // Completes a state whose name the first pass already stored. Clips, parameters and all state
    // names must be in `out` by now.
    void ReadState(const Json& s, AnimatorState& state) {
        std::string where = "state '" + state.name + "'";
        if (s.contains("clip")) {
            std::string clip = String(s, "clip", where);
            for (size_t i = 0; i < out.clips.size(); ++i)
                if (out.clips[i].name == clip) state.clip = static_cast<int>(i);
            if (state.clip < 0) Fail(where, "unknown clip '" + clip + "'");
            // The clip's loop setting becomes the default for the state, and the state's own
            // "loop" field, read below, overrides it. Two states can thus share a clip, one
            // looping and one not. A state without a clip loops unless told otherwise.
            state.loop = out.clips[state.clip].loop;
        }
        // Zero is accepted; LengthOf has a branch for it so that it never divides by zero.
        state.speed = Number(s, "speed", 1, where);
        if (!(state.speed >= 0)) Fail(where, "field 'speed' must not be negative");
        state.loop = Bool(s, "loop", state.loop, where);
        if (s.contains("scripts")) {
            if (!s["scripts"].is_array()) Fail(where, "field 'scripts' must be an array");
            for (size_t i = 0; i < s["scripts"].size(); ++i)
                state.scripts.push_back(ReadScript(s["scripts"][i], where + ", script " + std::to_string(i + 1)));
        }
        if (s.contains("transitions")) {
            if (!s["transitions"].is_array()) Fail(where, "field 'transitions' must be an array");
            for (size_t i = 0; i < s["transitions"].size(); ++i)
                state.transitions.push_back(
                    ReadTransition(s["transitions"][i], where + ", transition " + std::to_string(i + 1), false));
        }
    }

    // Creates one configured instance of the script type to serve as the prototype for this state.
    // Type and field names are resolved through the engine's type registry, so a script class must
    // be registered before a controller using it is read.
    StateScript ReadScript(const Json& s, const std::string& where) const {
        Object(s, where, {"type", "fields"});
        std::string typeName = String(s, "type", where);
        const TypeInfo* type = engine.types.Find(typeName);
        const TypeInfo* base = engine.types.Find<StateMachineBehaviour>();
        if (!type) Fail(where, "unknown type '" + typeName + "'");
        // This check is what makes the static_cast below valid: the created object must really be
        // a StateMachineBehaviour. Abstract types are refused because Create has to make an
        // instance.
        if (!base || !type->IsA(*base) || type->IsAbstract()) Fail(where, "'" + typeName + "' is not a state script");
        StateScript script;
        script.type = type;
        // release gives up the ownership that Create returned and the shared_ptr takes it over at
        // once, so the prototype is freed even if a field fails to load.
        script.prototype.reset(static_cast<StateMachineBehaviour*>(type->Create().release()));
        if (s.contains("fields")) {
            if (!s["fields"].is_object()) Fail(where, "field 'fields' must be an object");
            LoadContext ctx(engine, file);
            ctx.objectName = where + " (" + typeName + ")";
            for (const auto& [key, value] : s["fields"].items()) {
                // Set before the lookup so that the context already holds this key when an unknown
                // field or a bad value is reported.
                ctx.fieldName = key;
                const FieldInfo* field = type->FindField(key);
                if (!field) ctx.Fail("unknown field");
                field->load(*script.prototype, value, ctx);
            }
            // Path resolution concerns the script as a whole, so the last key read must not linger
            // in the context.
            ctx.fieldName.clear();
            ctx.ResolveAll();  // a state script has no scene around it: any object path dangles
        }
        return script;
    }

    // canTransitionToSelf is accepted only on any-state transitions. On a state's own transition
    // the key counts as unknown, and the value read below falls back to true.
    AnimatorTransition ReadTransition(const Json& t, const std::string& where, bool anyState) const {
        if (anyState) Object(t, where, {"to", "conditions", "hasExitTime", "exitTime", "offset", "canTransitionToSelf"});
        else Object(t, where, {"to", "conditions", "hasExitTime", "exitTime", "offset"});
        AnimatorTransition tr;
        std::string to = String(t, "to", where);
        tr.target = out.FindState(to);
        if (tr.target < 0) Fail(where, "unknown state '" + to + "'");
        tr.hasExitTime = Bool(t, "hasExitTime", false, where);
        // The default of 1 is the end of the first pass. The value is stored even when hasExitTime
        // is false, without turning the exit time on.
        tr.exitTime = Number(t, "exitTime", 1, where);
        if (tr.exitTime < 0) Fail(where, "field 'exitTime' must not be negative");
        tr.offset = Number(t, "offset", 0, where);
        tr.canTransitionToSelf = Bool(t, "canTransitionToSelf", true, where);
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array()) Fail(where, "field 'conditions' must be an array");
            for (size_t i = 0; i < t["conditions"].size(); ++i)
                tr.conditions.push_back(ReadCondition(t["conditions"][i], where + ", condition " + std::to_string(i + 1)));
        }
        // Without either it would fire every frame and the target state would never play past its start.
        if (tr.conditions.empty() && !tr.hasExitTime) Fail(where, "needs a condition or an exit time");
        return tr;
    }

    // Accepts a condition only when its mode suits the parameter's type: Greater and Less for
    // float and int, Equals and NotEqual for int, If for bool and trigger, IfNot for bool.
    AnimatorCondition ReadCondition(const Json& c, const std::string& where) const {
        Object(c, where, {"parameter", "mode", "threshold"});
        AnimatorCondition cond;
        std::string name = String(c, "parameter", where);
        cond.parameter = out.FindParameter(name);
        if (cond.parameter < 0) Fail(where, "unknown parameter '" + name + "'");
        const AnimatorParameterType type = out.parameters[cond.parameter].type;
        std::string mode = String(c, "mode", where);
        using M = AnimatorConditionMode;
        using T = AnimatorParameterType;
        bool ok = false;
        if (mode == "Greater" || mode == "Less") {
            cond.mode = mode == "Greater" ? M::GREATER : M::LESS;
            ok = type == T::FLOAT || type == T::INT;
        } else if (mode == "Equals" || mode == "NotEqual") {
            cond.mode = mode == "Equals" ? M::EQUALS : M::NOT_EQUAL;
            // Exact comparison is limited to ints; a float that is computed step by step seldom
            // lands exactly on a threshold.
            ok = type == T::INT;
        } else if (mode == "If") {
            cond.mode = M::IF;
            ok = type == T::BOOL || type == T::TRIGGER;
        } else if (mode == "IfNot") {
            cond.mode = M::IF_NOT;
            // A trigger can be tested only for being set, so IfNot is refused for it.
            ok = type == T::BOOL;
        } else {
            Fail(where, "mode '" + mode + "' is not Greater, Less, Equals, NotEqual, If or IfNot");
        }
        if (!ok) Fail(where, "mode '" + mode + "' does not apply to parameter '" + name + "'");
        const bool needsThreshold = cond.mode != M::IF && cond.mode != M::IF_NOT;
        // A comparison without a threshold is an error rather than a silent comparison with 0, and
        // a threshold on If or IfNot is refused because it would have no effect.
        if (needsThreshold && !c.contains("threshold")) Fail(where, "mode '" + mode + "' needs a 'threshold'");
        if (!needsThreshold && c.contains("threshold")) Fail(where, "mode '" + mode + "' takes no 'threshold'");
        cond.threshold = Number(c, "threshold", 0, where);
        // The type check on "threshold" relies on the test above having proved that the key is
        // there. For an int parameter 2 passes, while 2.5 and 2.0 are refused.
        if (type == T::INT && needsThreshold && !c["threshold"].is_number_integer())
            Fail(where, "an int parameter needs an integer 'threshold'");
        return cond;
    }

    Engine& engine;
    // Filled step by step and also read back, since names are resolved against what it already
    // holds.
    AnimatorController& out;
    std::string file;
};

}  // namespace

// Builds a new controller on each call; sharing one between animators is up to the caller. The
// path is relative to the asset root, so "hero" reads "anim/hero.json".
std::shared_ptr<AnimatorController> AnimatorController::Load(Engine& engine, const std::string& name) {
    // Controllers are plain file names in assets/anim, never paths into other folders.
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\") != std::string::npos)
        throw LoadError("anim: controller name '" + name + "' is not a plain file name in anim/");
    const std::string file = "anim/" + name + ".json";
    return Parse(engine, name, engine.assets.ReadJson(file), file);
}

// Works on data from any source; `file` is only a label for errors and is not opened. If reading
// throws, the partly filled controller is released and never reaches the caller.
std::shared_ptr<AnimatorController> AnimatorController::Parse(Engine& engine, const std::string& name, const Json& data,
                                                              const std::string& file) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    ControllerReader(engine, *controller, file).Read(data);
    return controller;
}

// Returns the index of the state with exactly this name, case included, or -1. The reader also
// calls it while the list is still growing, to catch duplicates and resolve targets.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Same contract as FindState. Conditions store this index, so the parameters must not be reordered
// after loading.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Without a clip a pass counts as one second before speed is applied. Eight frames at 12 a second
// last 0.667 s, and at speed 2 the result is 0.333 s.
float AnimatorController::LengthOf(const AnimatorState& state) const {
    const AnimationClip* clip = ClipOf(state);
    const float seconds = clip ? clip->Length() : 1.0f;
    // At speed 0 a pass would never end, so the unscaled length is returned and the result stays
    // finite.
    return state.speed > 0 ? seconds / state.speed : seconds;
}

}  // namespace engine
