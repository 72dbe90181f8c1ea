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
void CheckLevelObjects(engine::Engine& e, const std::string& asset, std::vector<LevelProblem>& out) {
    bool isLevel = !e.activeScene().FindObjectsOfType<Platformer::Mechanics::GameController>().empty();
    if (!isLevel) return;
    if (!e.Find("GameController")) out.push_back({asset, "the game controller's object must be named \"GameController\""});
    for (const char* tag : {"Player", "CoinText", "DiamondText"})
        if (!e.FindWithTag(tag)) out.push_back({asset, std::string("a level needs an object tagged \"") + tag + "\""});
}

}  // namespace

std::vector<LevelProblem> CheckLevels(const LevelCheckOptions& options) {
    std::vector<LevelProblem> problems;
    const fs::path root(options.assetRoot);
    for (const std::string& name : Names(root / "prefabs")) {
        auto e = FreshEngine(options.assetRoot);
        try {
            e->assets.Prefab(name);
        } catch (const std::exception& error) {
            problems.push_back({"prefabs/" + name + ".json", error.what()});
        }
    }
    for (const std::string& name : Names(root / "scenes")) {
        const std::string asset = "scenes/" + name + ".json";
        auto e = FreshEngine(options.assetRoot);
        if (!e->sceneManager.LoadSceneNow(name)) {
            problems.push_back({asset, e->log.Lines().empty() ? "cannot be loaded" : e->log.Lines().back().text});
            continue;
        }
        CheckLevelObjects(*e, asset, problems);
        e->RunFrames(options.frames, 1.0f / 60);
        for (const engine::LogLine& line : e->log.Lines())
            if (line.level != engine::LogLevel::INFO) problems.push_back({asset, line.text});
    }
    return problems;
}

}  // namespace app
