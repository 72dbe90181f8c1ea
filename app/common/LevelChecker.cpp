#include "app/common/LevelChecker.h"

#include <algorithm>
#include <filesystem>

#include "app/common/GameEngine.h"
#include "game/core/Simulation.h"
#include "game/mechanics/GameController.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<engine::Engine> FreshEngine(const std::string& root) {
    engine::EngineOptions options;
    options.assetRoot = root;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    Platformer::Core::Simulation::Clear();
    return MakeGameEngine(options);
}

// A scene with a game controller is a level: it needs what the controller and the HUD look up.
void CheckLevelObjects(const engine::Scene& scene, const std::string& asset, std::vector<LevelProblem>& out) {
    bool isLevel = !scene.FindObjectsOfType<Platformer::Mechanics::GameController>().empty();
    if (!isLevel) return;
    if (!scene.Find("GameController")) out.push_back({asset, "the game controller's object must be named \"GameController\""});
    for (const char* tag : {"Player", "CoinText", "DiamondText"})
        if (!scene.FindWithTag(tag)) out.push_back({asset, std::string("a level needs an object tagged \"") + tag + "\""});
}

// Load errors start with the file they are in; the problem names it already.
void Add(std::vector<LevelProblem>& out, const std::string& asset, const std::string& message) {
    const std::string prefix = asset + ": ";
    out.push_back({asset, message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message});
}

}  // namespace

std::vector<LevelProblem> CheckLevels(const LevelCheckOptions& options) {
    std::vector<LevelProblem> problems;
    const fs::path root(options.assetRoot);
    for (const std::string& name : Names(root / "prefabs")) {
        auto e = FreshEngine(options.assetRoot);
        for (const std::string& message : e->assets.CheckPrefab(name)) Add(problems, "prefabs/" + name + ".json", message);
    }
    for (const std::string& name : Names(root / "scenes")) {
        const std::string asset = "scenes/" + name + ".json";
        auto e = FreshEngine(options.assetRoot);
        // A checking load lists every problem of the scene and builds what it can of the rest.
        std::vector<std::string> loadProblems;
        std::unique_ptr<engine::Scene> scene;
        try {
            scene = e->assets.LoadScene(name, &loadProblems);
        } catch (const std::exception& error) {
            loadProblems.push_back(error.what());
        }
        for (const std::string& message : loadProblems) Add(problems, asset, message);
        if (scene) CheckLevelObjects(*scene, asset, problems);
        if (scene && std::ranges::find(options.designChecked, name) != options.designChecked.end())
            for (const std::string& message : CheckLevelDesign(*scene)) problems.push_back({asset, message});
        // The game refuses a scene with load problems, so only a clean one is run.
        if (!scene || !loadProblems.empty()) continue;
        e->SwapScene(std::move(scene));
        e->RunFrames(options.frames, 1.0f / 60);
        for (const engine::LogLine& line : e->log.Lines())
            if (line.level != engine::LogLevel::INFO) problems.push_back({asset, line.text});
    }
    return problems;
}

}  // namespace app
