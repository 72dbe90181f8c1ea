/*
 * Starts the built programs through a shell with different --assets values and judges them by exit
 * status and output. A folder that exists must be used, even when named relative to the working
 * directory, and a bad one must be refused by each program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/SimRunner.h"

namespace fs = std::filesystem;
using testing_support::RunCommand;
using testing_support::ShellQuoted;
using testing_support::SimRun;

namespace {


}  // namespace

// A designer's copy of the asset folder, named relative to where the program is started.
TEST(AssetsOption, SimRunsFromTheFolderGiven) {
    const fs::path fixtures = fs::path(FROSTBOUND_SOURCE_DIR) / "tests" / "fixtures";
    // The cd gives the relative name its meaning, so the simulator's own path must still resolve
    // after it.
    SimRun run = RunCommand("cd " + ShellQuoted(fixtures) + " && " + FROSTBOUND_SIM_PATH + " --assets assets --scene Hall --frames 3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], "Hall") << "Hall is a scene of the fixture folder only";
}

TEST(AssetsOption, EveryProgramRefusesAFolderThatIsNotThere) {
    // The process id keeps test processes running at the same time off each other's file.
    const fs::path file = fs::temp_directory_path() / ("frostbound-not-a-folder-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    const std::string tools = FROSTBOUND_TOOLS_DIR;
    const std::string programs[] = {tools + "/frostbound-sim --scene Sandbox", tools + "/levelcheck", tools + "/frostbound"};
    const struct {
        std::string value, message;
    } folders[] = {
        {ShellQuoted(fs::temp_directory_path() / "frostbound-no-such-folder"), "no such folder"},
        {ShellQuoted(file), "not a folder"},
        {"''", "--assets needs a folder"},
    };
    for (const std::string& program : programs)
        for (const auto& folder : folders) {
            SimRun run = RunCommand(program + " --assets " + folder.value);
            EXPECT_EQ(run.status, 2) << program << " --assets " << folder.value << "\n" << run.out;
            // The message is checked as well as the status, so a refusal for another reason does
            // not pass.
            EXPECT_NE(run.out.find(folder.message), std::string::npos) << program << "\n" << run.out;
        }
    fs::remove(file);
}
