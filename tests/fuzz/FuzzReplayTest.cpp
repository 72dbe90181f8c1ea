// The fuzz entry points, run in the normal build: every input a fuzzer once crashed on (kept under
// tests/fuzz/regressions/<program>/) goes through its loader again, and each entry point is shown
// to tell a good file from a refused one, so a fuzzer is never left feeding a harness that
// refuses everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path SOURCE(FROSTBOUND_SOURCE_DIR);

TEST(FuzzReplay, EveryKeptCrashInputLoadsOrIsRefused) {
    int replayed = 0;
    for (const fuzz::Target& target : fuzz::TARGETS) {
        const fs::path folder = SOURCE / "tests/fuzz/regressions" / target.name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().lexically_relative(SOURCE).string());
            // Loaded or refused are both fine; a throw, a crash or a sanitizer report is the fault coming back.
            EXPECT_NO_THROW(target.entry(Bytes(entry.path())));
            ++replayed;
        }
    }
    if (replayed == 0) GTEST_SKIP() << "no kept crash inputs";
}

// A store file the game itself wrote, as bytes.
std::string SavedStore() {
    const fs::path file = fuzz::ScratchRoot() / "made" / "progress.db";
    fs::create_directories(file.parent_path());
    {
        engine::SettingsStore store(file.string());
        store.SetInt("numberOfCoins", 40);
    }
    return Bytes(file);
}

TEST(FuzzReplay, EntryPointsLoadGoodFilesAndRefuseBadOnes) {
    struct Case {
        const char* target;
        std::string good;
        std::string bad;
    };
    const Case cases[] = {
        // Maps whose objects name none of their scene's own objects (those would dangle here).
        {"tiledmap", Bytes(SOURCE / "assets/levels/MainMenu.tmj"), R"({"width": 4, "height": 4, "layers": 7})"},
        {"tiledmap", Bytes(SOURCE / "tests/fixtures/assets/levels/Yard.tmj"), "{\"width\": 4,"},
        {"scene", Bytes(SOURCE / "assets/scenes/Sandbox.json"), R"({"objects": [{"prefab": "NoSuchThing"}]})"},
        {"animator", Bytes(SOURCE / "assets/anim/Player.json"), R"({"states": [{"name": "a", "transitions": [{"to": "b"}]}]})"},
        {"atlas", Bytes(SOURCE / "tests/fixtures/assets/art/atlases/test_solid.json"),
         Bytes(SOURCE / "tests/fixtures/assets/art/atlases/broken_outside.json")},
        {"input", Bytes(SOURCE / "tests/fixtures/input/sandbox_crate.input"), "12 jump sideways\n"},
        {"store", SavedStore(), "SQLite format 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        bool (*entry)(std::string_view) = nullptr;
        for (const fuzz::Target& target : fuzz::TARGETS)
            if (std::string_view(target.name) == c.target) entry = target.entry;
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry(c.good));
        EXPECT_FALSE(entry(c.bad));
    }
}

}  // namespace
