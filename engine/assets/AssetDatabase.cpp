/*
 * Turns asset paths and names into open files, text, JSON, prefab templates and scenes. Resolve
 * decides which file a path may name; Open, ReadText and ReadJson build on it, and the prefab and
 * scene builders feed the parsed JSON to an ObjectLoader. Each build shares one LoadContext
 * between its steps: objects are made first, references are resolved last. Templates stay in a
 * scene of their own with a map of pointers into it, so the two are dropped together. A section
 * handler has to be registered before a scene using its key is built.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/assets/ObjectLoader.h"
#include "engine/assets/TiledSceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Links and ".." are resolved once here, because Below compares the root element by element with
// canonical file paths and would refuse files under a root spelled differently.
fs::path CanonicalRoot(const fs::path& root) {
#ifdef __ANDROID__
    // A folder inside the APK's assets (empty: their top), named as SDL_RWFromFile takes it.
    return root.lexically_normal();
#else
    return fs::weakly_canonical(root);
#endif
}

}  // namespace

AssetDatabase::AssetDatabase(Engine& engine, fs::path root) : engine(engine), root_(CanonicalRoot(root)) {
    // Registered in the constructor, so a scene file with a "map" section can be built as soon as
    // the database exists.
    RegisterSceneSection("map", LoadTiledMapSection);
}

// Defined here because the header only declares Scene, and destroying the unique_ptr to it needs
// the full type.
AssetDatabase::~AssetDatabase() = default;

// Counts folders down and ".." up along the normalized path. "a/../b" becomes "b" and passes;
// "a/../../b" becomes "../b", whose first element takes the depth to -1, so it is refused. "."
// stays at 0 and passes.
bool StaysInside(const std::string& relative) {
    fs::path asked(relative);
    if (relative.empty() || asked.is_absolute() || asked.has_root_name()) return false;
    int depth = 0;
    for (const fs::path& part : asked.lexically_normal()) {
        if (part == "..") --depth;
        else if (part != "." && !part.empty()) ++depth;
        if (depth < 0) return false;
    }
    return true;
}

fs::path PathInside(const fs::path& folder, const std::string& relative) {
#ifdef __ANDROID__
    // The APK's assets hold no links and cannot be asked for canonical paths: the names decide.
    if (!StaysInside(relative)) return {};
    return (folder / fs::path(relative)).lexically_normal();
#else
    fs::path asked(relative);
    if (relative.empty() || asked.is_absolute() || asked.has_root_name()) return {};
    std::error_code failed;
    // The folder is made canonical as well, since a link in its own path would otherwise make the
    // comparison below fail for files that are inside.
    const fs::path base = fs::weakly_canonical(folder, failed);
    if (failed) return {};
    // The weak form accepts a path whose last parts do not exist, so a missing file still gets its
    // full path here and is reported later by whoever opens it.
    fs::path full = fs::weakly_canonical(base / asked, failed);
    if (failed) return {};
    // Compare whole path elements, so "assets2/x" never passes for "assets/x".
    auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (baseEnd != base.end()) return {};
    return full;
#endif
}

namespace {

// The canonical form of `file` when it lies below `folder` (canonical), else empty.
fs::path Below(const fs::path& folder, const fs::path& file) {
    std::error_code failed;
    fs::path full = fs::weakly_canonical(file, failed);
    if (failed) return {};
    // `folder` has to be canonical already, as it is compared as given. The file is inside when
    // all elements of the folder are used up; the folder itself passes too.
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
    return folderEnd == folder.end() ? full : fs::path();
}

}  // namespace

// Stored in canonical form because Below needs it. A folder whose path cannot be resolved is left
// out without an error. The first entry also makes Resolve accept absolute paths into the root.
void AssetDatabase::AllowFolder(const fs::path& folder) {
    std::error_code failed;
    fs::path canonical = fs::weakly_canonical(folder, failed);
    if (!failed && !canonical.empty()) allowed.push_back(canonical);
}

// With the root at /g/assets, "/g/assets/maps/a.json" becomes "maps/a.json", with forward slashes
// on each platform. A relative path, or an absolute one outside the root, comes back unchanged, so
// the result still has to go through Resolve.
std::string AssetDatabase::AssetPath(const std::string& path) const {
    fs::path asked(path);
    if (!asked.is_absolute()) return path;
    fs::path inside = Below(root_, asked);
    if (inside.empty()) return path;
    return inside.lexically_relative(root_).generic_string();
}

fs::path AssetDatabase::Resolve(const std::string& relative) const {
    fs::path asked(relative);
    // Full paths only in a designer's session, where the map itself came from outside.
    if (!relative.empty() && asked.is_absolute() && !allowed.empty()) {
        // The allowed folders are tried in the order they were added, then the root; the first
        // that holds the file wins.
        for (const fs::path& folder : allowed)
            if (fs::path full = Below(folder, asked); !full.empty()) return full;
        if (fs::path full = Below(root_, asked); !full.empty()) return full;
        throw LoadError("assets: '" + relative + "' is outside the asset folder and the level's folder");
    }
    // The root name is tested apart from is_absolute: on Windows "C:x" is not absolute, yet
    // joining it to a folder could drop that folder.
    if (relative.empty() || asked.is_absolute() || asked.has_root_name())
        throw LoadError("assets: '" + relative + "' is not a path inside the asset folder");
    fs::path full = PathInside(root_, relative);
    if (full.empty()) throw LoadError("assets: '" + relative + "' leaves the asset folder");
    return full;
}

// A path that Resolve refuses counts as missing here, so callers can ask about unchecked names
// without catching LoadError.
bool AssetDatabase::Exists(const std::string& relative) const {
    try {
        return AssetFile::IsFile(Resolve(relative).string());
    } catch (const LoadError&) {
        return false;
    }
}

AssetFile AssetDatabase::Open(const std::string& relative) const {
    // The file is opened by its resolved path, while errors show the path as it was asked for.
    return AssetFile::Open(Resolve(relative).string(), relative);
}

std::string AssetDatabase::ReadText(const std::string& relative) const {
    AssetFile file = Open(relative);
    const std::int64_t size = file.Size();
    // Refuses a file known to be too big before reading it. A size of -1 (unknown) passes this
    // test, and the limit given to ReadAll then stops the reading.
    if (size > static_cast<std::int64_t>(limits::TEXT_BYTES))
        throw LoadError(relative + ": " + std::to_string(size) + " bytes is more than a data file may hold (" +
                        std::to_string(limits::TEXT_BYTES) + ")");
    const std::vector<std::uint8_t> bytes = file.ReadAll(limits::TEXT_BYTES);
    return std::string(bytes.begin(), bytes.end());
}

Json AssetDatabase::ReadJson(const std::string& relative) const {
    std::string text = ReadText(relative);
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        throw LoadError(relative + ": not valid JSON: a NUL byte at byte " + std::to_string(nul));
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
        // Turned into a LoadError that names the file, so callers need to catch one type for
        // unreadable and malformed files alike.
        throw LoadError(relative + ": not valid JSON: " + e.what());
    }
}

namespace {

// Names of prefabs and scenes are plain file names: no folders, no way out of theirs.
void CheckAssetName(const std::string& kind, const std::string& name) {
    // The backslash is refused on each platform, although only Windows treats it as a separator,
    // so the same names are valid everywhere.
    bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!plain) throw LoadError("assets: '" + name + "' is not a valid " + kind + " name");
}

}  // namespace

// A loaded prefab is answered from the map without asking the disk. Otherwise only the file's
// presence is checked, so Prefab can still throw over its content.
bool AssetDatabase::HasPrefab(const std::string& name) const {
    if (prefabs.count(name)) return true;
    try {
        CheckAssetName("prefab", name);
    } catch (const LoadError&) {
        return false;
    }
    return Exists("prefabs/" + name + ".json");
}

GameObject& AssetDatabase::Prefab(const std::string& name) {
    if (auto it = prefabs.find(name); it != prefabs.end()) return *it->second;
    if (!templates) templates = std::make_unique<Scene>(engine, "templates", Scene::Kind::TEMPLATES);
    GameObject& made = BuildPrefab(name, *templates, nullptr);
    // Entered only after the build succeeded: a failed one leaves no entry, and the next request
    // reads the file again. The reference stays good until ForgetPrefabs.
    prefabs[name] = &made;
    return made;
}

std::vector<const GameObject*> AssetDatabase::LoadedPrefabs() const {
    std::vector<const GameObject*> out;
    out.reserve(prefabs.size());
    for (const auto& [name, made] : prefabs) out.push_back(made);
    return out;
}

std::vector<std::string> AssetDatabase::CheckPrefab(const std::string& name) {
    std::vector<std::string> problems;
    // A cached prefab was built without a problem list, where a problem throws instead of being
    // collected, so being in the map means it had none.
    if (prefabs.count(name)) return problems;
    // Built into a scene of its own that goes away after: a broken template is never kept.
    Scene scratch(engine, "checked prefab", Scene::Kind::TEMPLATES);
    try {
        BuildPrefab(name, scratch, &problems);
    } catch (const LoadError& e) {
        // Failures that end the build, such as a missing file or broken JSON, arrive as an
        // exception and are added after the problems already listed.
        problems.push_back(e.what());
    }
    return problems;
}

GameObject& AssetDatabase::BuildPrefab(const std::string& name, Scene& into, std::vector<std::string>* problems) {
    CheckAssetName("prefab", name);
    const std::string file = "prefabs/" + name + ".json";
    // The list holds the names being built, outermost first. If a holds b and b holds a, it is [a,
    // b] when a is asked for again. The search has to come before the push below, or each prefab
    // would find itself.
    if (std::find(loadingPrefabs.begin(), loadingPrefabs.end(), name) != loadingPrefabs.end())
        throw LoadError(file + ": the prefab contains itself");
    if (!Exists(file)) throw LoadError("assets: there is no prefab named '" + name + "'");
    if (loadingPrefabs.size() >= static_cast<size_t>(limits::PREFAB_DEPTH))
        throw LoadError(file + ": prefabs are instances of prefabs more than " + std::to_string(limits::PREFAB_DEPTH) +
                        " deep (from '" + loadingPrefabs.front() + "')");

    loadingPrefabs.push_back(name);
    // Pops on each way out, exceptions included. Nested builds have removed their own names by
    // then, so the last entry is this one; a name left behind would make the next load look like a
    // cycle.
    struct PopOnExit {
        std::vector<std::string>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } pop{loadingPrefabs};

    Json data = ReadJson(file);
    LoadContext ctx(engine, file);
    ctx.problems = problems;
    ObjectLoader loader(engine, ctx);
    GameObject* made = nullptr;
    try {
        made = &loader.Load(data, into);
        ctx.roots = {made};
        // References are resolved once the whole tree exists, so a field can refer to an object
        // that comes later in the file.
        ctx.ResolveAll();
    } catch (...) {
        // A half-built template must not be found later.
        if (made) into.Remove(*made);
        throw;
    }
    return *made;
}

// The pointers go first, then the scene that owns their objects. References from Prefab and
// pointers from LoadedPrefabs are invalid afterwards; the next Prefab call makes a new template
// scene.
void AssetDatabase::ForgetPrefabs() {
    prefabs.clear();
    templates.reset();
}

bool AssetDatabase::SceneFileExists(const std::string& name) const {
    try {
        CheckAssetName("scene", name);
    } catch (const LoadError&) {
        return false;
    }
    return Exists("scenes/" + name + ".json");
}

// A bad name, a missing file or broken JSON throws even when `problems` is given, since there is
// no data to build from.
std::unique_ptr<Scene> AssetDatabase::LoadScene(const std::string& name, std::vector<std::string>* problems) {
    CheckAssetName("scene", name);
    const std::string file = "scenes/" + name + ".json";
    return BuildScene(name, ReadJson(file), file, problems);
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(const std::string& name, const Json& data, const std::string& file,
                                                 std::vector<std::string>* problems) {
    auto scene = std::make_unique<Scene>(engine, name);
    BuildSceneInto(*scene, data, file, problems);
    return scene;
}

void AssetDatabase::BuildSceneInto(Scene& into, const Json& data, const std::string& file, std::vector<std::string>* problems) {
    Scene* scene = &into;
    LoadContext ctx(engine, file);
    // Outside any Attempt, so this also ends a checking load: without an object there are no keys
    // to go through.
    if (!data.is_object()) ctx.Fail("a scene file is a JSON object with an \"objects\" list");
    ctx.problems = problems;
    ObjectLoader loader(engine, ctx);
    if (data.contains("objects")) {
        ctx.Attempt([&] {
            if (!data["objects"].is_array()) ctx.Fail("\"objects\" must be an array");
            // Each object has its own Attempt inside the one for the list, so in a checking load a
            // broken object does not cost its siblings.
            for (const Json& object : data["objects"]) ctx.Attempt([&] { ctx.roots.push_back(&loader.Load(object, *scene)); });
        });
    }
    // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
    for (const auto& item : data.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        // Already loaded above, wherever the key stands in the file, so section handlers find the
        // scene's objects in place.
        if (key == "objects") continue;
        ctx.Attempt([&] {
            auto handler = sections.find(key);
            if (handler == sections.end()) ctx.Fail("unknown top-level key '" + key + "'");
            handler->second(*scene, value, ctx);
        });
    }
    // Resolving concerns the whole scene, so the names left by the last object or handler are
    // cleared first.
    ctx.objectName.clear();
    ctx.fieldName.clear();
    // Taken from the scene again, because section handlers may have added root objects that the
    // loop above did not collect.
    ctx.roots = scene->rootObjects();
    ctx.ResolveAll();
}

// Registering a key again replaces its handler. A handler for "objects" would not be called, as
// BuildSceneInto skips that key.
void AssetDatabase::RegisterSceneSection(const std::string& key, SectionHandler handler) {
    sections[key] = std::move(handler);
}

}  // namespace engine
