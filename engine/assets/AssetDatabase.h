// AssetDatabase: every asset path resolves inside the asset root (anything else is refused), JSON
// files are read with errors naming the file, and prefabs are loaded once into template objects.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/core/Json.h"

namespace engine {

class Engine;
class GameObject;
class LoadContext;
class Scene;

/// The file `relative` names below `folder`, links followed; empty when `relative` is empty or
/// absolute or leads out of the folder. Every path a data file names goes through this.
std::filesystem::path PathInside(const std::filesystem::path& folder, const std::string& relative);
/// Whether `relative` names something below its starting folder by its names alone: not empty, not
/// absolute, never climbing above the start with "..". (Where there are no links, as in an APK.)
bool StaysInside(const std::string& relative);

class AssetDatabase {
public:
    /// Reads a scene file's extra top-level section (a Tiled map, lighting, ...) into the scene being built.
    using SectionHandler = std::function<void(Scene&, const Json&, LoadContext&)>;

    AssetDatabase(Engine& engine, std::filesystem::path root);
    ~AssetDatabase();

    const std::filesystem::path& root() const { return root_; }
    /// The file for an asset path relative to the root; throws LoadError for an absolute path or one leaving the root.
    /// Once a folder is let in with AllowFolder, an absolute path inside it or the root is taken too.
    std::filesystem::path Resolve(const std::string& relative) const;
    /// Lets files below `folder` be read by absolute path: the folder of a designer's map opened from
    /// outside the assets, and so the tilesets and templates saved beside it.
    void AllowFolder(const std::filesystem::path& folder);
    /// `path` as an asset path: an absolute one inside the root becomes relative to it, as it would
    /// be written in a scene (a map outside the assets naming the game's own tileset).
    std::string AssetPath(const std::string& path) const;
    bool Exists(const std::string& relative) const;
    /// The asset's bytes, through the platform's reader (the APK's assets on Android); throws
    /// LoadError when the path leaves the root or the file is missing, a folder or unreadable.
    AssetFile Open(const std::string& relative) const;
    Json ReadJson(const std::string& relative) const;
    std::string ReadText(const std::string& relative) const;

    /// The template object of assets/prefabs/<name>.json (loaded once; never runs).
    GameObject& Prefab(const std::string& name);
    bool HasPrefab(const std::string& name) const;
    /// The template objects of every prefab loaded so far (each a scene can make was loaded with it).
    std::vector<const GameObject*> LoadedPrefabs() const;
    /// Every problem of assets/prefabs/<name>.json, not only the first (the level checker); keeps nothing.
    std::vector<std::string> CheckPrefab(const std::string& name);
    /// Drops cached templates, so edited prefab files are read again.
    void ForgetPrefabs();

    bool SceneFileExists(const std::string& name) const;
    /// Builds assets/scenes/<name>.json, asleep; throws LoadError naming file, object and field.
    /// Given `problems`, it checks instead: each problem is listed there and the scene is built
    /// without the broken parts (for the level checker; such a scene is not meant to run).
    std::unique_ptr<Scene> LoadScene(const std::string& name, std::vector<std::string>* problems = nullptr);
    /// Builds a scene from already parsed data (tests and tools); `file` names it in errors.
    std::unique_ptr<Scene> BuildScene(const std::string& name, const Json& data, const std::string& file,
                                      std::vector<std::string>* problems = nullptr);

    /// The same into an empty scene made by the caller (a scene registered as built in code).
    void BuildSceneInto(Scene& scene, const Json& data, const std::string& file, std::vector<std::string>* problems = nullptr);

    void RegisterSceneSection(const std::string& key, SectionHandler handler);

private:
    GameObject& BuildPrefab(const std::string& name, Scene& into, std::vector<std::string>* problems);

    Engine& engine;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> allowed;  // canonical
    std::unique_ptr<Scene> templates;
    std::map<std::string, GameObject*> prefabs;  // owned by `templates`
    std::map<std::string, SectionHandler> sections;
    std::vector<std::string> loadingPrefabs;  // catches a prefab that contains itself
};

}  // namespace engine
