#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetFile.h"
#include "engine/core/FieldCodec.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FixtureAssets;
using testing_support::MakeTestEngine;

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// What the reader hands over is the file, byte for byte, and it can go back for a second look
// (the image check reads a PNG's header, then the decoder starts over).
TEST(AssetFile, ReadsSeeksAndReadsAgainFromTheStart) {
    auto e = MakeTestEngine();
    const std::string expected = FileBytes(FixtureAssets() + "/audio/chime.wav");
    ASSERT_GT(expected.size(), 64u);

    AssetFile file = e->assets.Open("audio/chime.wav");
    EXPECT_EQ(file.name(), "audio/chime.wav");
    EXPECT_EQ(file.Size(), static_cast<std::int64_t>(expected.size()));
    char head[12] = {};
    ASSERT_EQ(file.Read(head, sizeof head), sizeof head);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(file.Tell(), 12);
    EXPECT_EQ(file.Seek(-4, AssetFile::From::END), static_cast<std::int64_t>(expected.size()) - 4);
    EXPECT_EQ(file.Seek(0, AssetFile::From::START), 0);
    const std::vector<std::uint8_t> all = file.ReadAll(expected.size());
    EXPECT_EQ(std::string(all.begin(), all.end()), expected);
    EXPECT_EQ(file.Read(head, sizeof head), 0u) << "at the end";
    EXPECT_THROW(e->assets.Open("audio/chime.wav").ReadAll(expected.size() - 1), LoadError) << "over the limit";

    // Text goes through the same reader.
    EXPECT_EQ(e->assets.ReadText("prefabs/Lamp.json"), FileBytes(FixtureAssets() + "/prefabs/Lamp.json"));
}

TEST(AssetFile, RefusesPathsOutsideTheRootAndWhatIsNoFile) {
    auto e = MakeTestEngine();
    struct Case {
        const char *path, *message;
    };
    for (auto c : {Case{"../../CMakeLists.txt", "leaves the asset folder"}, Case{"/etc/passwd", "is not a path inside the asset folder"},
                   Case{"prefabs/../../assets2/x.json", "leaves the asset folder"}, Case{"", "is not a path inside the asset folder"},
                   Case{"prefabs", "prefabs: is a folder, not a file"}, Case{"prefabs/Missing.json", "prefabs/Missing.json: cannot be read"}}) {
        try {
            e->assets.Open(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.path << ": " << error.what();
        }
        EXPECT_FALSE(e->assets.Exists(c.path)) << c.path;
    }
    EXPECT_TRUE(e->assets.Exists("prefabs/Lamp.json"));
}

// A link inside the asset folder that points out of it is refused on a desktop, where links exist.
TEST(AssetFile, ALinkOutOfTheRootIsRefused) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("frostbound-link-" + std::to_string(getpid()));
    fs::create_directories(root);
    fs::create_symlink(fs::path(FROSTBOUND_SOURCE_DIR) / "CMakeLists.txt", root / "away.json");
    auto e = MakeTestEngine(root.string());
    EXPECT_THROW(e->assets.Open("away.json"), LoadError);
    EXPECT_FALSE(e->assets.Exists("away.json"));
    fs::remove_all(root);
}

// An APK has no links, so there the names alone decide what lies inside the assets.
TEST(AssetFile, NamesAloneKeepAPathInside) {
    struct Case {
        const char* path;
        bool inside;
    };
    for (auto c : {Case{"scenes/CaveLevel.json", true}, Case{"./fonts/DejaVuSans.ttf", true}, Case{"a/../b.json", true},
                   Case{"a/b/../../c.json", true}, Case{"../x", false}, Case{"a/../../x", false}, Case{"a/./../../x", false},
                   Case{"/abs/x", false}, Case{"", false}, Case{"..", false}})
        EXPECT_EQ(StaysInside(c.path), c.inside) << c.path;
}
