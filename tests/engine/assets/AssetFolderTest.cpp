#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetFolder.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree with a program folder and a source tree; `installed` is where an install beside
// the program keeps its assets (made only by the cases that have one).
struct Layout {
    fs::path base = fs::temp_directory_path() / ("frostbound-assetfolder-" + std::to_string(::getpid()));
    fs::path bin = base / "prefix" / "bin";
    fs::path source = base / "src" / "assets";
    fs::path installed;

    Layout() {
        fs::remove_all(base);
        fs::create_directories(bin);
        fs::create_directories(source);
        installed = engine::AssetFolderCandidates(bin).back();
    }
    ~Layout() { fs::remove_all(base); }
    void Note(const std::string& text) { std::ofstream(bin / "frostbound-assets.txt") << text; }
};

}  // namespace

TEST(AssetFolder, BuildTreeNoteFirstThenTheInstallsPlace) {
    struct Case {
        const char* what;
        const char* note;  // null: no note; SOURCE stands for the source tree's folder
        bool install;
        bool expectSource;  // else the install's place
    };
    const Case cases[] = {
        {"an absolute note", "SOURCE\n", true, true},
        {"a relative note, from the program's folder", "../../src/assets\r\n", false, true},
        {"a note naming a folder that is gone", "SOURCE-moved\n", true, false},
        {"an empty note", "\n", true, false},
        {"an install alone", nullptr, true, false},
        {"nothing at all: the install's place, so errors name it", nullptr, false, false},
    };
    for (const Case& c : cases) {
        Layout layout;
        if (c.install) fs::create_directories(layout.installed);
        if (c.note) {
            std::string note = c.note;
            if (note.rfind("SOURCE", 0) == 0) note.replace(0, 6, layout.source.string());
            layout.Note(note);
        }
        EXPECT_EQ(engine::FindAssetFolder(layout.bin), c.expectSource ? layout.source : layout.installed) << c.what;
    }
}
