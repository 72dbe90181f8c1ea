/*
 * Checks that a recorded run can be played back exactly. The first two tests start the simulator
 * twice, once from a script while recording and once from that recording, and compare the two
 * summaries as a whole. The last one calls the parser directly, with accepted lines whose parsed
 * values are checked and with malformed ones that must throw.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/InputScript.h"
#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "tests/support/SimRunner.h"

namespace fs = std::filesystem;
using testing_support::ShellQuoted;
using testing_support::Sim;

namespace {

// The process id in the name keeps test processes running side by side off each other's files.
fs::path Temp(const std::string& name) { return fs::temp_directory_path() / ("frostbound-" + std::to_string(getpid()) + "-" + name); }

std::string Script(const std::string& name) { return std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/" + name + ".input"; }

// Gives an empty string when the file can't be opened, so a recording that was never written shows
// up as missing lines in the checks.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A whole level played from its script, recorded, plays back from the recording to the same summary
// line: the exit reached, the best time, coins and the saved progress.
TEST(RecordReplay, ARecordedLevelRunReplaysToTheSameSummary) {
    const fs::path record = Temp("tutorial.record");
    // Both runs need the same number of frames, because the summary describes the state at the end
    // of the run.
    const std::string frames = " --frames 3100";
    auto played = Sim("--scene Tutorial_level_winter" + frames + " --input " + ShellQuoted(Script("Tutorial_level_winter")) +
                      " --record " + ShellQuoted(record.string()));
    ASSERT_EQ(played.status, 0) << played.out;
    // Without this, two runs that both fell short of the exit could still match and pass.
    ASSERT_EQ(played.summary["scene"], "CaveLevel") << "the script completes the level";
    auto replayed = Sim("--scene Tutorial_level_winter" + frames + " --input " + ShellQuoted(record.string()));
    // Removed before the assertions, which may leave the test early.
    fs::remove(record);
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(replayed.summary, played.summary);
}

// What the game records: uneven frame times, mouse clicks (the primary button strikes), finger
// presses and saved progress. The replay takes each frame's own time and starts from that progress.
TEST(RecordReplay, FrameTimesMouseAndProgressPlayBackAsRecorded) {
    const fs::path played = Temp("uneven.input"), record = Temp("uneven.record");
    {
        // The block around this closes the stream, so the whole script is in the file before the
        // first run reads it.
        std::ofstream script(played);
        script << "seed 7\nstore {\"numberOfCoins\": 37, \"maxHealth\": 120}\n";
        for (int frame = 0; frame < 240; ++frame) script << frame << " dt " << (frame % 3 == 0 ? 0.05 : 0.01) << "\n";
        // These events start again from frame 0 after the dt lines have reached 239, so the reader
        // has to go by each line's frame number and not by the order of lines.
        script << "0 right down\n50 right up\n60 mouse 0 down 0.6 0.5\n62 mouse 0 up 0.6 0.5\n"
                  "70 jump down\n72 jump up\n90 pointer 1 down 0.9 0.8\n91 pointer 1 up 0.9 0.8\n100 key\n";
    }
    auto first = Sim("--scene CoreTest --frames 240 --input " + ShellQuoted(played.string()) + " --record " + ShellQuoted(record.string()));
    auto again = Sim("--scene CoreTest --frames 240 --input " + ShellQuoted(record.string()));
    const std::string recorded = ReadAll(record);
    fs::remove(played);
    fs::remove(record);
    ASSERT_EQ(first.status, 0) << first.out;
    // Of frames 0 to 239, 80 are divisible by 3 and last 0.05 s, and the other 160 last 0.01 s:
    // 4.0 + 1.6 = 5.6 s. The tolerance absorbs float rounding.
    EXPECT_NEAR(first.summary["time"].get<double>(), 80 * 0.05 + 160 * 0.01, 1e-3) << "each frame ran at its own time";
    EXPECT_EQ(first.summary["player"]["coins"], 37);
    EXPECT_EQ(first.summary["player"]["maxHealth"], 120);
    // Frame 239 isn't divisible by 3, so it lasted 0.01 s. The recording shows that float with
    // nine significant digits, enough to read back the identical value; fewer could make the
    // replay drift.
    for (const char* line : {"seed 7\n", "60 mouse 0 down", "90 pointer 1 down", "100 key\n", "239 dt 0.00999999978"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in:\n" << recorded.substr(0, 400);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.summary, first.summary);
}

TEST(InputScript, ReadsTheRecordingLinesAndRefusesBrokenOnes) {
    engine::Input controls;
    // Control names in a script, such as reload, are looked up among these, so they must be
    // defined before parsing.
    Platformer::DefineGameControls(controls);
    std::istringstream in("seed 42\nstore {\"numberOfCoins\": 5}\n3 dt 0.025\n4 mouse 1 down 0.25 0.75\n5 pointer 2 up 0 1\n6 key\n7 reload down\n");
    app::ScriptHeader header;
    auto events = app::ParseInputScript(in, "rec.input", controls, &header);
    // Seven lines give five events, since seed and store go into the header. The check is fatal
    // because the lines below index into the list.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(header.seed, 42u);
    ASSERT_TRUE(header.store);
    EXPECT_EQ((*header.store)["numberOfCoins"], 5);
    // Only frames with a dt line appear in the map.
    EXPECT_EQ(app::FrameTimes(events), (std::map<long, float>{{3, 0.025f}}));
    EXPECT_EQ(events[1].kind, app::ScriptEvent::Kind::MOUSE_DOWN);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[2].kind, app::ScriptEvent::Kind::POINTER_UP);
    EXPECT_EQ(events[3].kind, app::ScriptEvent::Kind::ANY_KEY);
    EXPECT_EQ(events[4].control, Platformer::Controls::RELOAD);

    // Covers missing, negative, too large and non-numeric frame times, unknown buttons and
    // actions, bad ids, positions beyond 1, trailing words, a repeated seed, a store that isn't a
    // complete JSON object, and a header line with a frame number. Positions of exactly 0 and 1
    // are accepted above.
    for (const char* bad : {"3 dt", "3 dt -0.1", "3 dt 2", "3 dt nan", "4 mouse 3 down 0 0", "4 mouse 0 down 0.5", "4 mouse 0 held 0 0",
                            "5 pointer x down 0 0", "5 pointer 1 move 0 0", "5 pointer 1 down 1.5 0", "6 key now", "seed -1",
                            "seed 1\nseed 2", "store [1]", "store {", "3 seed 4"}) {
        std::istringstream line(bad);
        // A new header for each case, so that a seed read in one can't count as a repeat in
        // another.
        app::ScriptHeader h;
        EXPECT_THROW(app::ParseInputScript(line, "bad.input", controls, &h), std::runtime_error) << bad;
    }
    std::istringstream seedWithoutHeader("seed 1\n");
    // A caller that passes no header can't receive a seed, so the line is refused rather than
    // dropped.
    EXPECT_THROW(app::ParseInputScript(seedWithoutHeader, "plain.input", controls), std::runtime_error);
}
