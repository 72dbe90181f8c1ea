// How editor fields are read from data and copied by Instantiate. FieldCodec<V> is specialised per
// value type; subsystems add their own (sprites, clips, ...). Load failures name file, object, field.
// The generic codecs read JSON through the helpers in field_detail (compiled in FieldCodec.cpp), so
// this header and every Describe body need only the JSON library's forward declarations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CloneContext.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a field loader knows: the engine, the file, the object and field being read, and the
/// references waiting for the whole hierarchy to exist.
class LoadContext {
public:
    LoadContext(Engine& engine, std::string file) : engine(engine), file(std::move(file)) {}

    Engine& engine;
    std::string file;
    std::string objectName;
    std::string fieldName;

    /// Throws a LoadError "file: object 'o', field 'f': message".
    [[noreturn]] void Fail(const std::string& message) const;
    /// Where the current failure happened, in the same words Fail uses.
    std::string Where() const;

    /// Resolves an object path once every object of the file exists; a path that finds nothing fails the load.
    void ResolveLater(std::string path, std::function<void(GameObject&, const LoadContext&)> assign);
    /// The template object of a prefab, loaded on first use.
    GameObject& Prefab(const std::string& name);

    /// The objects that paths are looked up among: the file's roots.
    std::vector<GameObject*> roots;
    /// Asked first for each deferred path (a level map resolves "#<object id>" this way); null when it does not know it.
    std::function<GameObject*(const std::string&)> lookup;
    /// Runs the deferred look-ups; a dangling one fails the load (a checking load lists them all).
    void ResolveAll();

    /// Where a checking load (the level checker) keeps its problems; null for a normal load, which
    /// stops at the first.
    std::vector<std::string>* problems = nullptr;
    /// Runs one part of a load. A checking load records a failure in it and goes on without that
    /// part (false); a normal load lets the failure through.
    template <class F>
    bool Attempt(F&& part) {
        if (!problems) {
            part();
            return true;
        }
        const std::string object = objectName, field = fieldName;
        try {
            part();
            return true;
        } catch (const LoadError& error) {
            problems->push_back(error.what());
            objectName = object;
            fieldName = field;
            return false;
        }
    }

private:
    struct Pending {
        std::string path, objectName, fieldName;
        std::function<void(GameObject&, const LoadContext&)> assign;
    };
    std::vector<Pending> pending;
};

template <class V, class Enable = void>
struct FieldCodec;

template <class V>
void CopyField(const V& source, V& target, CloneContext& ctx) {
    if constexpr (requires { FieldCodec<V>::Copy(source, target, ctx); })
        FieldCodec<V>::Copy(source, target, ctx);
    else
        target = source;
}

template <>
struct FieldCodec<bool> {
    static void Load(bool& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<int> {
    static void Load(int& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static void Load(float& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static void Load(std::string& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vector2> {
    static void Load(Vector2& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vector3> {
    static void Load(Vector3& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Quaternion> {
    static void Load(Quaternion& out, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static void Load(Color& out, const Json& j, LoadContext& ctx);
};

namespace field_detail {

/// The length of an array; fails the load when `j` is not one.
std::size_t ArrayLength(const Json& j, LoadContext& ctx);
/// Element `index` of an array whose length was checked.
const Json& ArrayElement(const Json& j, std::size_t index);

/// What a reference field names.
struct RefTarget {
    enum class Kind { NONE, PREFAB, PATH } kind = Kind::NONE;
    std::string name;
};
/// null, {"prefab": name} or an object path; fails the load otherwise.
RefTarget ReadRefTarget(const Json& j, LoadContext& ctx);

/// Calls `field(key, value)` for every member of an object; fails the load when `j` is not one.
void ForEachMember(const Json& j, LoadContext& ctx, const std::function<void(const std::string&, const Json&)>& field);

}  // namespace field_detail

namespace detail {
/// An enumeration value read from its name or from its integer; either must be one of `names`.
int LoadEnumValue(const Json& j, std::span<const EnumName<int>> names, LoadContext& ctx);
}  // namespace detail

/// Enumerations load from a name of their EnumNames table ("MiddleCenter") or from its integer.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& out, const Json& j, LoadContext& ctx) {
        static_assert(NamedEnum<E>, "an enumeration used in data lists its names: declare EnumNames(E) beside it");
        std::vector<EnumName<int>> names;
        for (const EnumName<E>& n : EnumNames(E{})) names.push_back({static_cast<int>(n.value), n.name});
        out = static_cast<E>(detail::LoadEnumValue(j, names, ctx));
    }
};

/// Fails the load unless `value` (each axis of a vector, the length of a string or a list) lies in
/// [min, max]: for fields where data could ask for more than a frame, the physics or memory can take.
void CheckFieldRange(float value, float min, float max, LoadContext& ctx);
void CheckFieldRange(int value, float min, float max, LoadContext& ctx);
void CheckFieldRange(const Vector2& value, float min, float max, LoadContext& ctx);
void CheckFieldRange(const Vector3& value, float min, float max, LoadContext& ctx);
void CheckFieldRange(const std::string& value, float min, float max, LoadContext& ctx);

/// A layer mask: a list of layer names (["Ground", "Platform"]), one name, or the integer of its bits.
template <>
struct FieldCodec<LayerMask> {
    static void Load(LayerMask& out, const Json& j, LoadContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Load(std::vector<V>& out, const Json& j, LoadContext& ctx) {
        const std::size_t length = field_detail::ArrayLength(j, ctx);
        out.clear();
        out.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            out.emplace_back();
            FieldCodec<V>::Load(out.back(), field_detail::ArrayElement(j, i), ctx);
        }
    }
    static void Copy(const std::vector<V>& source, std::vector<V>& target, CloneContext& ctx) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) CopyField(source[i], target[i], ctx);
    }
};

/// A reference: null, an object path ("Name" or "Parent/Child", looked up among the file's objects,
/// then the scene's), or {"prefab": "Name"} for a prefab's template object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& out, const Json& j, LoadContext& ctx) {
        out.Reset();
        field_detail::RefTarget target = field_detail::ReadRefTarget(j, ctx);
        switch (target.kind) {
            case field_detail::RefTarget::Kind::NONE: return;
            case field_detail::RefTarget::Kind::PREFAB:
                Assign(out, ctx.Prefab(target.name), ctx, "prefab " + target.name);
                return;
            case field_detail::RefTarget::Kind::PATH:
                ctx.ResolveLater(target.name, [&out, path = target.name](GameObject& go, const LoadContext& c) { Assign(out, go, c, path); });
                return;
        }
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, CloneContext& ctx) { target = ctx.Remap(source); }

private:
    static void Assign(Ref<T>& out, GameObject& go, const LoadContext& ctx, const std::string& what) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(go);
        } else {
            T* component = go.GetComponent<T>();
            if (!component) ctx.Fail("'" + what + "' has no component of the referenced type");
            out = Ref<T>(component);
        }
    }
};

}  // namespace engine

namespace engine {

/// The editor fields of a plain record (not a component), declared by `static void Describe(RecordFields<R>&)`.
template <class R>
class RecordFields {
public:
    template <class V>
    RecordFields& Field(std::string name, V R::*member) {
        loaders.push_back({std::move(name), [member](R& r, const Json& j, LoadContext& ctx) { FieldCodec<V>::Load(r.*member, j, ctx); },
                           [member](const R& from, R& to, CloneContext& ctx) { CopyField(from.*member, to.*member, ctx); }});
        return *this;
    }
    /// A field that data may set only within [min, max], as CheckFieldRange reads it.
    template <class V>
    RecordFields& Field(std::string name, V R::*member, float min, float max) {
        loaders.push_back({std::move(name),
                           [member, min, max](R& r, const Json& j, LoadContext& ctx) {
                               V value = r.*member;
                               FieldCodec<V>::Load(value, j, ctx);
                               CheckFieldRange(value, min, max, ctx);
                               r.*member = std::move(value);
                           },
                           [member](const R& from, R& to, CloneContext& ctx) { CopyField(from.*member, to.*member, ctx); }});
        return *this;
    }

    /// Copies every described field, references into a copied hierarchy pointed at the copies.
    void Copy(const R& from, R& to, CloneContext& ctx) const {
        for (const auto& l : loaders) l.copy(from, to, ctx);
    }

    void Load(R& record, const Json& j, LoadContext& ctx) const {
        const std::string outer = ctx.fieldName;
        field_detail::ForEachMember(j, ctx, [&](const std::string& key, const Json& value) {
            ctx.fieldName = outer + "." + key;
            auto it = std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l.name == key; });
            if (it == loaders.end()) ctx.Fail("unknown field '" + key + "'");
            it->load(record, value, ctx);
        });
        ctx.fieldName = outer;
    }

    static const RecordFields& Of() {
        static const RecordFields fields = [] {
            RecordFields f;
            R::Describe(f);
            return f;
        }();
        return fields;
    }

private:
    struct Loader {
        std::string name;
        std::function<void(R&, const Json&, LoadContext&)> load;
        std::function<void(const R&, R&, CloneContext&)> copy;
    };
    std::vector<Loader> loaders;
};

template <class R>
concept DescribedRecord = requires(RecordFields<R>& f) { R::Describe(f); };

/// A record held by value, such as a row of a table: its defaults with the named fields over them.
/// Copies take every member, then the described ones again so references point into the copy.
template <class R>
struct FieldCodec<R, std::enable_if_t<DescribedRecord<R>>> {
    static void Load(R& out, const Json& j, LoadContext& ctx) { RecordFields<R>::Of().Load(out, j, ctx); }
    static void Copy(const R& source, R& target, CloneContext& ctx) {
        target = source;
        RecordFields<R>::Of().Copy(source, target, ctx);
    }
};

/// A shared record: data fills the one record the pointer shares, and copies share it too.
template <class R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<DescribedRecord<R>>> {
    static void Load(std::shared_ptr<R>& out, const Json& j, LoadContext& ctx) {
        if (!out) out = std::make_shared<R>();
        RecordFields<R>::Of().Load(*out, j, ctx);
    }
};

/// A record of its own that data may give: absent until the data names it, then its defaults with
/// the named fields over them. Copies get their own.
template <class R>
struct FieldCodec<std::optional<R>, std::enable_if_t<DescribedRecord<R>>> {
    static void Load(std::optional<R>& out, const Json& j, LoadContext& ctx) {
        if (!out) out.emplace();
        RecordFields<R>::Of().Load(*out, j, ctx);
    }
    static void Copy(const std::optional<R>& source, std::optional<R>& target, CloneContext& ctx) {
        target.reset();
        if (!source) return;
        target.emplace();
        RecordFields<R>::Of().Copy(*source, *target, ctx);
    }
};

}  // namespace engine
