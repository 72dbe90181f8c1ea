/*
 * Checks JSON values against the type of the field they fill and converts them, throwing a
 * LoadError at a mismatch. Values such as numbers, vectors, colours and layer masks are written at
 * once. Object paths are queued in the LoadContext instead and matched to objects when ResolveAll
 * runs, so the roots and the optional lookup must be set before that call. The field_detail
 * functions do the JSON access for the header's templates.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"

namespace engine {

// Builds a prefix such as "level.json: object 'Door', field 'speed'", leaving out the object or
// the field while its name is empty.
std::string LoadContext::Where() const {
    std::string where = file;
    if (!objectName.empty()) where += ": object '" + objectName + "'";
    if (!fieldName.empty()) where += ", field '" + fieldName + "'";
    return where;
}

void LoadContext::Fail(const std::string& message) const { throw LoadError(Where() + ": " + message); }

void LoadContext::ResolveLater(std::string path, std::function<void(GameObject&, const LoadContext&)> assign) {
    // The object and field names are saved with the path because the context has moved on to other
    // fields by the time the path is looked up.
    pending.push_back({std::move(path), objectName, fieldName, std::move(assign)});
}

GameObject& LoadContext::Prefab(const std::string& name) { return engine.assets.Prefab(name); }

namespace {

// Searches depth first, an object before its children, so with duplicate names the first in child
// order wins.
GameObject* FindByName(Transform& at, const std::string& name) {
    if (at.gameObject().name() == name) return &at.gameObject();
    for (Transform* c : at.children())
        if (GameObject* g = FindByName(*c, name)) return g;
    return nullptr;
}

GameObject* FindAmong(const std::vector<GameObject*>& roots, const std::string& path) {
    // For "A/B" the first pass asks each root named "A" for "B". If none has it, the second pass
    // asks every root for the whole path "A/B". Without a slash, `first` is the whole path: a root
    // of that name wins over a deeper object.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    for (GameObject* r : roots) {
        if (slash == std::string::npos) {
            if (GameObject* g = FindByName(r->transform(), path)) return g;
        } else if (Transform* t = r->transform().Find(path)) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

void LoadContext::ResolveAll() {
    // The queue is emptied before the first look-up, so a second call repeats none of them, even
    // after a failure that ended this one early.
    auto list = std::move(pending);
    pending.clear();
    for (Pending& p : list) {
        // Each look-up gets its own Attempt, which lets a checking load record one dangling path
        // and still try the rest.
        Attempt([&] {
            // A fresh context carries the saved names, so a failure here or inside `assign` names
            // the field that asked for the object.
            LoadContext where(engine, file);
            where.objectName = p.objectName;
            where.fieldName = p.fieldName;
            GameObject* target = lookup ? lookup(p.path) : nullptr;
            if (!target) target = FindAmong(roots, p.path);
            if (!target) where.Fail("dangling reference '" + p.path + "'");
            p.assign(*target, where);
        });
    }
}

namespace field_detail {

std::size_t ArrayLength(const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    return j.size();
}

// The index is not checked here; callers keep it below the result of ArrayLength.
const Json& ArrayElement(const Json& j, std::size_t index) { return j[index]; }

RefTarget ReadRefTarget(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_object() && j.contains("prefab") && j["prefab"].is_string())
        return {RefTarget::Kind::PREFAB, j["prefab"].get<std::string>()};
    if (!j.is_string()) ctx.Fail("expected an object path or {\"prefab\": name}");
    return {RefTarget::Kind::PATH, j.get<std::string>()};
}

void ForEachMember(const Json& j, LoadContext& ctx, const std::function<void(const std::string&, const Json&)>& field) {
    if (!j.is_object()) ctx.Fail("expected an object of fields");
    for (const auto& [key, value] : j.items()) field(key, value);
}

}  // namespace field_detail

namespace {

std::string Number(float v) {
    // Room enough: %g prints at most six significant digits plus sign, point and exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void CheckBetween(float value, float min, float max, const char* what, LoadContext& ctx) {
    // Both limits are allowed. The test is written as a negation so that NaN, for which both
    // comparisons are false, fails too.
    if (!(value >= min && value <= max))
        ctx.Fail(std::string(what) + " " + Number(value) + " is outside " + Number(min) + " to " + Number(max));
}

}  // namespace

void CheckFieldRange(float value, float min, float max, LoadContext& ctx) { CheckBetween(value, min, max, "the value", ctx); }
void CheckFieldRange(int value, float min, float max, LoadContext& ctx) {
    CheckBetween(static_cast<float>(value), min, max, "the value", ctx);
}
void CheckFieldRange(const Vector2& value, float min, float max, LoadContext& ctx) {
    CheckBetween(value.x, min, max, "x", ctx);
    CheckBetween(value.y, min, max, "y", ctx);
}
void CheckFieldRange(const Vector3& value, float min, float max, LoadContext& ctx) {
    CheckBetween(value.x, min, max, "x", ctx);
    CheckBetween(value.y, min, max, "y", ctx);
    CheckBetween(value.z, min, max, "z", ctx);
}
void CheckFieldRange(const std::string& value, float min, float max, LoadContext& ctx) {
    // The length counts bytes, so a UTF-8 letter outside ASCII counts as two or more.
    CheckBetween(static_cast<float>(value.size()), min, max, "a text of length", ctx);
}

void FieldCodec<bool>::Load(bool& out, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
}

void FieldCodec<int>::Load(int& out, const Json& j, LoadContext& ctx) {
    // A number written with a decimal point, such as 3.0, is held as floating point and is refused
    // here.
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    if (!ToInt(j, out)) ctx.Fail("the integer is out of range");
}

void FieldCodec<float>::Load(float& out, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    if (!ToFiniteFloat(j, out)) ctx.Fail("the number is out of range");
}

void FieldCodec<std::string>::Load(std::string& out, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    out = j.get<std::string>();
}

namespace {

// Reads [a, b, ...] with between `min` and `max` numbers.
std::vector<float> Numbers(const Json& j, size_t min, size_t max, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) ctx.Fail(std::string("expected ") + what);
    std::vector<float> v;
    for (const Json& n : j) {
        float f = 0;
        if (!n.is_number()) ctx.Fail(std::string("expected ") + what);
        if (!ToFiniteFloat(n, f)) ctx.Fail("a number is out of range");
        v.push_back(f);
    }
    return v;
}

}  // namespace

void FieldCodec<Vector2>::Load(Vector2& out, const Json& j, LoadContext& ctx) {
    auto v = Numbers(j, 2, 2, ctx, "[x, y]");
    out = {v[0], v[1]};
}

void FieldCodec<Vector3>::Load(Vector3& out, const Json& j, LoadContext& ctx) {
    auto v = Numbers(j, 2, 3, ctx, "[x, y] or [x, y, z]");
    // Two numbers are enough for a 2D position; z is then 0.
    out = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}

void FieldCodec<Quaternion>::Load(Quaternion& out, const Json& j, LoadContext& ctx) {
    // A single number is a rotation about z in degrees (what 2D uses); an array is Euler angles.
    if (j.is_number()) {
        float degrees = 0;
        FieldCodec<float>::Load(degrees, j, ctx);
        out = Quaternion::Euler(0, 0, degrees);
        return;
    }
    auto v = Numbers(j, 3, 3, ctx, "degrees about z, or [x, y, z] Euler degrees");
    out = Quaternion::Euler(v[0], v[1], v[2]);
}

void FieldCodec<Color>::Load(Color& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        // Alpha starts at 255 so that the six-digit form, which never writes it, comes out opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // The lengths 7 and 9 include the '#'.
        bool ok = !s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9);
        if (ok) n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
        if (!ok || n < 3) ctx.Fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        // "#ff8000" reads as 255, 128, 0 and gives about (1, 0.5, 0, 1).
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    auto v = Numbers(j, 3, 4, ctx, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    // Array components are already in the 0 to 1 scale that the hex form is divided down to, so
    // they are stored as given; a missing alpha is 1.
    out = {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

}  // namespace engine

namespace engine {

namespace {

template <class T>
std::string Listed(const T& items) {
    std::string list;
    for (const auto& item : items) list += (list.empty() ? "" : ", ") + std::string(item);
    return list;
}

}  // namespace

// Returns the enumeration's value, not its position in `names`, so tables with gaps or in another
// order work. Names must match exactly, including case.
int detail::LoadEnumValue(const Json& j, std::span<const EnumName<int>> names, LoadContext& ctx) {
    std::vector<std::string_view> valid;
    for (const EnumName<int>& n : names) valid.push_back(n.name);
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const EnumName<int>& n : names)
            if (n.name == name) return n.value;
        ctx.Fail("unknown name '" + name + "' (valid: " + Listed(valid) + ")");
    }
    if (!j.is_number_integer()) ctx.Fail("expected one of " + Listed(valid) + " (or its integer value)");
    int value = 0;
    // The message prints the JSON itself because there is no converted integer to show.
    if (!ToInt(j, value)) ctx.Fail("no value " + j.dump() + " (valid: " + Listed(valid) + ")");
    for (const EnumName<int>& n : names)
        if (n.value == value) return value;
    ctx.Fail("no value " + std::to_string(value) + " (valid: " + Listed(valid) + ")");
}

void FieldCodec<LayerMask>::Load(LayerMask& out, const Json& j, LoadContext& ctx) {
    const Layers& layers = ctx.engine.layers;
    auto bitOf = [&](const std::string& name) {
        int layer = layers.NameToLayer(name);
        if (layer < 0) {
            std::vector<std::string> known;
            for (int i = 0; i < Layers::COUNT; ++i)
                if (!layers.LayerToName(i).empty()) known.push_back(layers.LayerToName(i));
            ctx.Fail("unknown layer '" + name + "' (layers: " + Listed(known) + ")");
        }
        // Turns a layer index into its bit: layer 3 gives 8.
        return 1 << layer;
    };
    if (j.is_number_integer()) {
        out = j.get<int>();
        return;
    }
    int mask = 0;
    if (j.is_string()) {
        // Tiled has no list properties: there a mask is one string, "Ground, Platform".
        const std::string text = j.get<std::string>();
        size_t at = 0;
        while (at <= text.size()) {
            // Without another comma the part runs to the end of the text. For "Ground, Platform"
            // the commas found are 6 and then 16, the length; `at` goes 0, 7, 17 and the loop
            // ends.
            size_t comma = std::min(text.find(',', at), text.size());
            std::string name = text.substr(at, comma - at);
            // Trims spaces on both sides. For a part of spaces only, this erase removes everything
            // and the next one has nothing left to do.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            // An empty part, as after a trailing comma, adds no layer instead of failing as an
            // unknown name.
            if (!name.empty()) mask |= bitOf(name);
            at = comma + 1;
        }
    } else if (j.is_array()) {
        for (const Json& name : j) {
            if (!name.is_string()) ctx.Fail("expected a list of layer names");
            // Bits are combined with OR, so a layer listed twice counts once and the order does
            // not matter.
            mask |= bitOf(name.get<std::string>());
        }
    } else {
        ctx.Fail("expected a list of layer names, e.g. [\"Ground\", \"Platform\"]");
    }
    // Written only after every name was found, so an unknown layer leaves `out` as it was.
    out = mask;
}

}  // namespace engine
