#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/assets/ObjectLoader.h"
#include "engine/assets/TiledSceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(Engine& engine, fs::path root) : engine(engine), root_(fs::weakly_canonical(root)) {
    RegisterSceneSection("map", LoadTiledMapSection);
}

AssetDatabase::~AssetDatabase() = default;

fs::path PathInside(const fs::path& folder, const std::string& relative) {
    fs::path asked(relative);
    if (relative.empty() || asked.is_absolute() || asked.has_root_name()) return {};
    std::error_code failed;
    const fs::path base = fs::weakly_canonical(folder, failed);
    if (failed) return {};
    fs::path full = fs::weakly_canonical(base / asked, failed);
    if (failed) return {};
    // Compare whole path elements, so "assets2/x" never passes for "assets/x".
    auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (baseEnd != base.end()) return {};
    return full;
}

fs::path AssetDatabase::Resolve(const std::string& relative) const {
    fs::path asked(relative);
    if (relative.empty() || asked.is_absolute() || asked.has_root_name())
        throw LoadError("assets: '" + relative + "' is not a path inside the asset folder");
    fs::path full = PathInside(root_, relative);
    if (full.empty()) throw LoadError("assets: '" + relative + "' leaves the asset folder");
    return full;
}

bool AssetDatabase::Exists(const std::string& relative) const {
    try {
        return fs::is_regular_file(Resolve(relative));
    } catch (const LoadError&) {
        return false;
    }
}

std::string AssetDatabase::ReadText(const std::string& relative) const {
    fs::path file = Resolve(relative);
    std::error_code failed;
    if (fs::is_directory(file, failed)) throw LoadError(relative + ": is a folder, not a file");
    const auto size = fs::file_size(file, failed);
    if (!failed && size > limits::TEXT_BYTES)
        throw LoadError(relative + ": " + std::to_string(size) + " bytes is more than a data file may hold (" +
                        std::to_string(limits::TEXT_BYTES) + ")");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(relative + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json AssetDatabase::ReadJson(const std::string& relative) const {
    std::string text = ReadText(relative);
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        throw LoadError(relative + ": not valid JSON: a NUL byte at byte " + std::to_string(nul));
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
        throw LoadError(relative + ": not valid JSON: " + e.what());
    }
}

namespace {

// Names of prefabs and scenes are plain file names: no folders, no way out of theirs.
void CheckAssetName(const std::string& kind, const std::string& name) {
    bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!plain) throw LoadError("assets: '" + name + "' is not a valid " + kind + " name");
}

}  // namespace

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
    prefabs[name] = &made;
    return made;
}

std::vector<std::string> AssetDatabase::CheckPrefab(const std::string& name) {
    std::vector<std::string> problems;
    if (prefabs.count(name)) return problems;
    // Built into a scene of its own that goes away after: a broken template is never kept.
    Scene scratch(engine, "checked prefab", Scene::Kind::TEMPLATES);
    try {
        BuildPrefab(name, scratch, &problems);
    } catch (const LoadError& e) {
        problems.push_back(e.what());
    }
    return problems;
}

GameObject& AssetDatabase::BuildPrefab(const std::string& name, Scene& into, std::vector<std::string>* problems) {
    CheckAssetName("prefab", name);
    const std::string file = "prefabs/" + name + ".json";
    if (std::find(loadingPrefabs.begin(), loadingPrefabs.end(), name) != loadingPrefabs.end())
        throw LoadError(file + ": the prefab contains itself");
    if (!Exists(file)) throw LoadError("assets: there is no prefab named '" + name + "'");
    if (loadingPrefabs.size() >= static_cast<size_t>(limits::PREFAB_DEPTH))
        throw LoadError(file + ": prefabs are instances of prefabs more than " + std::to_string(limits::PREFAB_DEPTH) +
                        " deep (from '" + loadingPrefabs.front() + "')");

    loadingPrefabs.push_back(name);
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
        ctx.ResolveAll();
    } catch (...) {
        // A half-built template must not be found later.
        if (made) into.Remove(*made);
        throw;
    }
    return *made;
}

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

std::unique_ptr<Scene> AssetDatabase::LoadScene(const std::string& name, std::vector<std::string>* problems) {
    CheckAssetName("scene", name);
    const std::string file = "scenes/" + name + ".json";
    return BuildScene(name, ReadJson(file), file, problems);
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(const std::string& name, const Json& data, const std::string& file,
                                                 std::vector<std::string>* problems) {
    auto scene = std::make_unique<Scene>(engine, name);
    LoadContext ctx(engine, file);
    if (!data.is_object()) ctx.Fail("a scene file is a JSON object with an \"objects\" list");
    ctx.problems = problems;
    ObjectLoader loader(engine, ctx);
    if (data.contains("objects")) {
        ctx.Attempt([&] {
            if (!data["objects"].is_array()) ctx.Fail("\"objects\" must be an array");
            for (const Json& object : data["objects"]) ctx.Attempt([&] { ctx.roots.push_back(&loader.Load(object, *scene)); });
        });
    }
    // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
    for (const auto& item : data.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (key == "objects") continue;
        ctx.Attempt([&] {
            auto handler = sections.find(key);
            if (handler == sections.end()) ctx.Fail("unknown top-level key '" + key + "'");
            handler->second(*scene, value, ctx);
        });
    }
    ctx.objectName.clear();
    ctx.fieldName.clear();
    ctx.roots = scene->rootObjects();
    ctx.ResolveAll();
    return scene;
}

void AssetDatabase::RegisterSceneSection(const std::string& key, SectionHandler handler) {
    sections[key] = std::move(handler);
}

}  // namespace engine
