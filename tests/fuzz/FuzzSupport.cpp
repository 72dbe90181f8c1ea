#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "app/common/GameEngine.h"
#include "game/core/Simulation.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root;
    Scratch() {
        // In memory where the system offers it: the store syncs every write to the disk.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = base / ("frostbound-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The game's assets with the fixtures over them: the fuzzers reach the prefabs, tilesets,
        // templates and images both kinds of seed files name. Videos are not read by any loader here.
        const fs::path source(FROSTBOUND_SOURCE_DIR);
        for (const fs::path& from : {source / "assets", source / "tests/fixtures/assets"})
            for (const auto& entry : fs::directory_iterator(from))
                if (entry.path().filename() != "video")
                    fs::copy(entry.path(), root / entry.path().filename(),
                             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Maps of scripts/fuzz's own (windows of the shipped levels), which its scene seeds name.
        if (const char* levels = std::getenv("FUZZ_EXTRA_LEVELS"); levels && fs::is_directory(levels))
            for (const auto& entry : fs::directory_iterator(levels))
                fs::copy(entry.path(), root / "levels" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

const fs::path& ScratchRoot() { return TheScratch().root; }

engine::Engine& FuzzEngine() {
    // Never destroyed: tearing an engine down after the game's own statics are gone is not a path
    // the game takes, and what it still holds at exit is reachable, not leaked.
    static engine::Engine* made = [] {
        engine::EngineOptions options;
        options.assetRoot = ScratchRoot().string();
        options.echoLog = false;
        options.settingsPath = ":memory:";
        Platformer::Core::Simulation::Clear();
        return app::MakeGameEngine(options).release();
    }();
    // The log is kept in memory; a long run must not grow it without end.
    made->log.Clear();
    return *made;
}

void WriteAsset(const std::string& relative, std::string_view bytes) {
    const fs::path file = ScratchRoot() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("fuzz: cannot write " + file.string());
}

void RemoveAsset(const std::string& relative) {
    std::error_code ignored;
    fs::remove(ScratchRoot() / relative, ignored);
}

}  // namespace fuzz
