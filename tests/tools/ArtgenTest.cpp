/*
 * Checks the art pipeline from both ends: the committed images and atlas data, and the artgen tool
 * that makes them. One test regenerates everything into a temporary folder and compares it byte
 * for byte with the repository, two inspect the committed files through SDL_image, and the last
 * feeds artgen sources with one deliberate fault each. The tool runs through the shell, so its
 * exit status and redirected output are what the tests see. Temporary folders carry the process
 * id, which keeps parallel test runs apart.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";
// Built from ASSETS, so it must stay below it: globals in one file initialise in order.
const fs::path ATLASES = ASSETS / "art" / "atlases";

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string
// rather than raising an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The renderer's placeholder atlases (test_*) come from tools/testatlas, not from art sources.
bool IsPlaceholder(const fs::path& file) { return file.filename().string().rfind("test_", 0) == 0; }

// Looks at one folder level only and returns names without their paths, so listings of two
// different folders can be compared directly.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (!IsPlaceholder(entry.path())) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(Artgen, CommittedArtMatchesItsSources) {
    const fs::path out = fs::temp_directory_path() / ("frostbound-artgen-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since a stale file would look
    // like generated output.
    fs::remove_all(out);
    // The single quotes keep paths with spaces whole. Only standard output is discarded, so
    // artgen's error messages still reach the test log.
    const std::string command = std::string(FROSTBOUND_TOOLS_DIR) + "/artgen --assets '" + ASSETS.string() + "' --out '" +
                                (out / "atlases").string() + "' --icons '" + (out / "icons").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* folder : {"atlases", "icons"}) {
        const fs::path committed = ASSETS / "art" / folder;
        // Comparing whole sets catches both directions: a generated file that was not committed
        // and a committed file that no source produces.
        EXPECT_EQ(FileNames(out / folder), FileNames(committed)) << folder << ": everything is generated, and nothing else lives beside it";
        // The contents are compared inside EXPECT_TRUE, so a mismatch reports the file's name and
        // not two dumps of image bytes.
        for (const std::string& name : FileNames(out / folder))
            EXPECT_TRUE(ReadBytes(out / folder / name) == ReadBytes(committed / name))
                << "assets/art/" << folder << "/" << name << " differs from what its sources give: run artgen and commit the result";
    }
    fs::remove_all(out);
}

TEST(Artgen, IconsAreSquareAtEverySizeTheSourceNames) {
    const auto source = nlohmann::json::parse(ReadBytes(ASSETS / "art" / "icon.json"));
    for (int size : source.at("sizes").get<std::vector<int>>()) {
        const fs::path file = ASSETS / "art" / "icons" / ("icon_" + std::to_string(size) + ".png");
        SDL_Surface* icon = IMG_Load(file.string().c_str());
        ASSERT_NE(icon, nullptr) << file << ": " << IMG_GetError();
        EXPECT_EQ(icon->w, size) << file;
        EXPECT_EQ(icon->h, size) << file;
        SDL_FreeSurface(icon);
    }
}

TEST(Artgen, AtlasDataDescribesReadableImages) {
    std::set<std::string> atlases;
    for (const auto& entry : fs::directory_iterator(ATLASES)) {
        if (entry.path().extension() != ".json" || IsPlaceholder(entry.path())) continue;
        atlases.insert(entry.path().stem().string());
        const std::string file = entry.path().filename().string();
        const auto data = nlohmann::json::parse(ReadBytes(entry.path()));
        // A hard stop, because the name checked here is the one loaded below.
        ASSERT_EQ(data.at("image"), entry.path().stem().string() + ".png") << file;
        EXPECT_EQ(data.at("pixelsPerUnit"), 16) << file;
        SDL_Surface* loaded = IMG_Load((ATLASES / data.at("image").get<std::string>()).string().c_str());
        ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        // RGBA32 puts the bytes in R, G, B, A order on any platform, which is what lets the scan
        // below find alpha at offset 3 of each 4-byte pixel.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(image, nullptr);
        ASSERT_FALSE(data.at("sprites").empty()) << file;
        for (const auto& [name, s] : data.at("sprites").items()) {
            const int x = s.at("x"), y = s.at("y"), w = s.at("w"), h = s.at("h");
            // A sprite may touch the right or bottom edge: x 48 with w 16 fits an image 64 wide.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image->w && y + h <= image->h) << file << " " << name;
            ASSERT_EQ(s.at("pivot").size(), 2u) << file << " " << name;
            // Every sprite but the deliberately clear one shows something.
            if (name == "none") continue;
            bool drawn = false;
            // Both loops stop at the first pixel whose alpha is not zero. Rows are stepped by
            // pitch because a surface may pad them beyond w × 4.
            for (int j = y; j < y + h && !drawn; ++j)
                for (int i = x; i < x + w && !drawn; ++i)
                    drawn = static_cast<const Uint8*>(image->pixels)[j * image->pitch + i * 4 + 3] != 0;
            EXPECT_TRUE(drawn) << file << " " << name << " is empty";
        }
        SDL_FreeSurface(image);
    }
    // An exact list: adding, renaming or removing an atlas means changing it here too.
    const std::set<std::string> expected{"knight", "tiles", "background", "effects", "glacier", "background_dusk", "cave", "background_cave",
                                         "dungeon", "background_dungeon", "items", "ui", "props", "mechanisms", "missiles", "creatures",
                                         "skeleton", "boss", "spider", "shop", "traps", "birds", "fire"};
    EXPECT_EQ(atlases, expected);
}

// A broken source stops artgen with a failing exit and the source and the fault named.
TEST(Artgen, BrokenSourcesNameTheSourceAndTheFault) {
    // One fault: the first occurrence of `from` in the file becomes `to`, and `expected` must
    // appear somewhere in artgen's error output.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each replacement breaks a single rule. For example, the row ".oHHGGo." is 8 characters wide
    // and loses its last one, so artgen must report that row 1 is not 8 wide.
    const Case cases[] = {
        {"cave.json", R"("name": "cave_3")", R"("name": "cave_three")", "cave.json: tiles: tile 3 must be named cave_3"},
        {"dungeon.json", R"("kind": "torch")", R"("kind": "lantern")", "dungeon.json: tiles.dungeon_28: unknown kind 'lantern'"},
        {"items.json", R"(".oHHGGo.",)", R"(".oHHGGo",)", "items.json: hud_coin: row 1 is not 8 wide"},
        {"items.json", R"("H": "gold_hi")", R"("H": "gold_shiny")", "items.json: palette: no colour named 'gold_shiny'"},
        {"skeleton.json", R"("mage": {)", R"("wizard": {)", "skeleton.json: skeleton.skins.wizard: unknown skin"},
        {"skeleton.json", R"("cycle": "run")", R"("cycle": "sprint")", "skeleton.json: skeleton.melee.run: no cycle 'sprint'"},
        {"spider.json", R"("fangs": 1})", R"("fang": 1})", "spider.json: spider.hurt_0.fang: unknown pose field"},
        {"traps.json", R"("cave", "dungeon")", R"("cave", "lava")", "traps.json: platform.looks: unknown look 'lava'"},
    };
    const fs::path root = fs::temp_directory_path() / ("frostbound-artgen-broken-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every case starts from a fresh copy, so one fault cannot carry into the next;
        // items.json, for one, is broken twice in different ways.
        fs::remove_all(root);
        fs::create_directories(root / "art");
        // Copies just the files directly in the art folder; the generated atlases and icons below
        // it are left out.
        for (const auto& entry : fs::directory_iterator(ASSETS / "art"))
            if (entry.is_regular_file()) fs::copy(entry.path(), root / "art" / entry.path().filename());
        std::string text = ReadBytes(root / "art" / c.file);
        const size_t at = text.find(c.from);
        // If the source no longer holds this text, the case stops here instead of running artgen
        // on an unbroken file.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // The temporary stream is closed by the end of this statement, so artgen reads the
        // complete broken file.
        std::ofstream(root / "art" / c.file, std::ios::binary) << text;
        const std::string command = std::string(FROSTBOUND_TOOLS_DIR) + "/artgen --assets '" + root.string() + "' --out '" +
                                    (root / "out").string() + "' > /dev/null 2> '" + (root / "err.txt").string() + "'";
        EXPECT_NE(std::system(command.c_str()), 0);
        const std::string err = ReadBytes(root / "err.txt");
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
    fs::remove_all(root);
}
