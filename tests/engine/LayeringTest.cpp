// The engine's layers, read from the sources: nothing under engine/ includes the game, and the core
// includes nothing above it but the Engine its objects live in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE = FROSTBOUND_SOURCE_DIR;

struct Include {
    std::string file;  // relative to the source folder
    int line = 0;
    std::string path;  // as written between the quotes
};

// Every `#include "..."` of every file under `folder`.
std::vector<Include> QuotedIncludes(const fs::path& folder) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            const size_t hash = text.find_first_not_of(" \t");
            if (hash == std::string::npos || text.compare(hash, 1, "#") != 0) continue;
            const size_t word = text.find_first_not_of(" \t", hash + 1);
            if (word == std::string::npos || text.compare(word, 7, "include") != 0) continue;
            const size_t open = text.find('"', word);
            const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close == std::string::npos) continue;
            out.push_back({fs::relative(entry.path(), SOURCE).generic_string(), number, text.substr(open + 1, close - open - 1)});
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

TEST(Layering, TheEngineNeverIncludesTheGame) {
    const auto includes = QuotedIncludes(SOURCE / "engine");
    ASSERT_GT(includes.size(), 100u) << "the scan found the engine's sources";
    for (const Include& inc : includes)
        EXPECT_FALSE(StartsWith(inc.path, "game/") || StartsWith(inc.path, "app/"))
            << inc.file << ":" << inc.line << " includes \"" << inc.path << "\"";
}

TEST(Layering, TheCoreIncludesOnlyItselfAndTheEngine) {
    for (const Include& inc : QuotedIncludes(SOURCE / "engine" / "core"))
        EXPECT_TRUE(StartsWith(inc.path, "engine/core/") || inc.path == "engine/runtime/Engine.h")
            << inc.file << ":" << inc.line << " includes \"" << inc.path << "\"";
}
