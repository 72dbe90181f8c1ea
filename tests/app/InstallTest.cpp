/*
 * Follows an installation through one ordered run: install into a scratch prefix, check which
 * files arrived, rename the prefix, then start the programs from the root folder. The file checks
 * look under the first prefix, so they must come before the rename, and the runs use the renamed
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tests/support/SimRunner.h"

namespace fs = std::filesystem;
using testing_support::RunCommand;
using testing_support::ShellQuoted;
using testing_support::SimRun;

namespace {


// Returns the whole file as text. A file that cannot be opened gives an empty string, so the
// searches made in it fail and no separate check is needed.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Installs this build into a scratch prefix (with a space in its name), moves it, and runs the
// installed programs from elsewhere: nothing may lean on the build or the source tree.
TEST(Install, InstalledGameRunsFromAnywhereWithItsOwnAssets) {
    const fs::path scratch = fs::temp_directory_path() / ("frostbound-install-" + std::to_string(::getpid()));
    const fs::path prefix = scratch / "Frostbound Game", moved = scratch / "moved";
    // An earlier process with the same id may have left files here that would pass for freshly
    // installed ones.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    SimRun install = RunCommand(std::string(FROSTBOUND_CMAKE) + " --install " + ShellQuoted(FROSTBOUND_BUILD_DIR) + " --prefix " + ShellQuoted(prefix));
    // Fatal, because the later steps need the installed files; the file checks below are not, so
    // one run reports everything that is missing.
    ASSERT_EQ(install.status, 0) << install.out;

    const fs::path data = prefix / FROSTBOUND_INSTALL_DATADIR, assets = data / "frostbound" / "assets";
    for (const char* program : {"frostbound", "frostbound-sim", "levelcheck"}) EXPECT_TRUE(fs::is_regular_file(prefix / FROSTBOUND_INSTALL_BINDIR / program)) << program;
    for (const char* wanted : {"scenes/Sandbox.json", "art/atlases/knight.png", "art/atlases/tiles.tsj", "audio/jump.wav", "audio/music/winter.wav"})
        EXPECT_TRUE(fs::is_regular_file(assets / wanted)) << wanted;
    for (const char* source : {"audio/src", "art/knight.json", "art/palette.txt", "art/icons"})
        EXPECT_FALSE(fs::exists(assets / source)) << source << " only feeds the generators";
    for (const char* size : {"32x32", "64x64", "128x128"})
        EXPECT_TRUE(fs::is_regular_file(data / "icons" / "hicolor" / size / "apps" / "frostbound.png")) << size;
    const std::string entry = ReadText(data / "applications" / "frostbound.desktop");
    // The entry holds the full path of the prefix as installed, which is why it is read before the
    // move. The quotes keep the space in the prefix from splitting the command.
    EXPECT_NE(entry.find("Exec=\"" + (prefix / FROSTBOUND_INSTALL_BINDIR / "frostbound").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=frostbound\n"), std::string::npos) << entry;

    // Nothing is left at the old path, so a program that depended on its install prefix would fail
    // from here on.
    fs::rename(prefix, moved);
    const std::string bin = (moved / FROSTBOUND_INSTALL_BINDIR).string();
    // Starting in the root folder keeps a relative path from reaching the source or build tree by
    // chance.
    SimRun run = RunCommand("cd / && " + ShellQuoted(bin + "/frostbound-sim") + " --scene Sandbox --frames 30");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], "Sandbox") << run.out;
    EXPECT_EQ(run.summary["frames"], 30);
    // A scene that exists only in the installed folder shows that folder is the one read.
    fs::copy_file(moved / FROSTBOUND_INSTALL_DATADIR / "frostbound/assets/scenes/CoreTest.json",
                  moved / FROSTBOUND_INSTALL_DATADIR / "frostbound/assets/scenes/OnlyInstalled.json");
    EXPECT_EQ(RunCommand("cd / && " + ShellQuoted(bin + "/frostbound-sim") + " --scene OnlyInstalled --frames 1").summary["scene"], "OnlyInstalled");
    SimRun check = RunCommand("cd / && " + ShellQuoted(bin + "/levelcheck") + " --frames 30");
    EXPECT_EQ(check.status, 0) << "every installed scene loads cleanly\n" << check.out;
    fs::remove_all(scratch);
}
