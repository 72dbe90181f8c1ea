/*
 * Tests the simulator from outside, through Sim(), which returns the exit status, the output and
 * the parsed summary of a run, and the input-script parser from inside, by calling it and
 * replaying its events in an engine. Files the runs need go into one scratch directory. Saved
 * progress is written by an engine in this process and then read by the simulator, so that test
 * covers both ends of the settings file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/InputScript.h"
#include "engine/core/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/GameControls.h"
#include "tests/support/SimRunner.h"
#include "tests/support/WavBytes.h"

using testing_support::Sim;
using testing_support::SimRun;

namespace {

// Files of this process's own, so two test runs side by side never share one.
const testing_support::TempDir& Scratch() {
    // Made on the first call and shared by later ones, so the paths handed out stay in one
    // directory for the whole test run.
    static const testing_support::TempDir dir("frostbound-sim-test");
    return dir;
}

std::string TempFile(const std::string& name, const std::string& content) {
    auto path = Scratch().path / name;
    // The unnamed stream is closed at the end of this statement, so the content is on file before
    // the path is handed to another process.
    std::ofstream(path) << content;
    return path.string();
}

}  // namespace

TEST(FrostboundSim, RunsASceneAndEndsWithItsSummary) {
    SimRun run = Sim("--scene CoreTest --frames 120");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.summary.is_object()) << run.out;
    EXPECT_EQ(run.summary["scene"], "CoreTest");
    EXPECT_EQ(run.summary["frames"], 120);
    // No --dt is given, so this also fixes the default step: 120 frames in 2 seconds is 1/60 s
    // each. The tolerance absorbs the rounding of the summed steps.
    EXPECT_NEAR(run.summary["time"].get<float>(), 2.0f, 1e-3f);
    const engine::Json& player = run.summary["player"];
    EXPECT_EQ(player["health"], 100);
    EXPECT_EQ(player["maxHealth"], 100);
    EXPECT_EQ(player["mana"], 4);
    EXPECT_EQ(player["coins"], 0);
    EXPECT_EQ(player["diamonds"], 0);
    EXPECT_EQ(player["controlEnabled"], true);
    EXPECT_FLOAT_EQ(player["x"].get<float>(), 2);
}

TEST(FrostboundSim, SavedProgressIsReadFromTheGivenFile) {
    const auto save = Scratch().path / "save.db";
    {
        // The block ends the engine's life before the simulator starts, so the writer is gone when
        // the same file is opened for reading.
        engine::EngineOptions options;
        options.settingsPath = save.string();
        options.echoLog = false;
        engine::Engine e(options);
        e.settings().SetInt("numberOfCoins", 17);
        e.settings().SetInt("maxHealth", 120);
    }
    SimRun run = Sim("--scene CoreTest --frames 3 --save " + save.string());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["player"]["coins"], 17);
    EXPECT_EQ(run.summary["player"]["maxHealth"], 120);
}

TEST(FrostboundSim, BadCommandLinesAndScenesAreReported) {
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    // The first line is valid and the misspelt control is on the second, so the message expected
    // below, with \":2:\" in it, also proves that the line is counted correctly.
    const std::string badScript = TempFile("frostbound-bad.input", "0 jump down\n5 jupm down\n");
    // Status 2 stands for a command line or script that is refused, 1 for a well-formed command
    // whose scene does not exist.
    const Case cases[] = {
        {"--frames 10", 2, "--scene NAME is required"},
        {"--scene CoreTest --frames ten", 2, "--frames takes a whole number"},
        {"--scene CoreTest --frames inf", 2, "--frames takes a whole number"},
        {"--scene CoreTest --frames 1e30", 2, "--frames takes a whole number"},
        {"--scene CoreTest --dt nan", 2, "--dt takes seconds between 0 and 1"},
        {"--scene CoreTest --dt -inf", 2, "--dt takes seconds between 0 and 1"},
        {"--scene CoreTest --seed nan", 2, "--seed takes a whole number"},
        // Empty names would mean the defaults, and the default settings file is the player's own.
        {"--scene CoreTest --save ''", 2, "--save takes a file name"},
        {"--scene CoreTest --screenshot ''", 2, "--screenshot takes a file name"},
        {"--scene CoreTest --warp 9", 2, "unknown option --warp"},
        {"--scene CoreTest --size 2400", 2, "--size takes WIDTHxHEIGHT"},
        {"--scene CoreTest --size 8x8", 2, "--size takes WIDTHxHEIGHT"},
        {"--scene CoreTest --size 1920.5x1080", 2, "--size takes WIDTHxHEIGHT"},
        {"--scene CoreTest --safe-inset 1,2", 2, "--safe-inset: '1,2' is not a margin"},
        {"--scene CoreTest --device tablet", 2, "--device takes desktop, phone, xbox, playstation or nintendo"},
        {"--scene CoreTest --input " + badScript, 2, ":2: unknown control 'jupm'"},
        {"--scene CoreTest --input /", 2, "input script / is not a file"},
        {"--scene Atlantis", 1, "there is no scene named 'Atlantis'"},
    };
    for (const Case& c : cases) {
        SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        // The message may stand anywhere in the output, so the text around it can change without
        // breaking the case.
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    }
    SimRun help = Sim("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* documented : {"--scene", "--frames", "--dt", "--seed", "--input", "--save", "tap", "drop", "menu"})
        EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
}

TEST(InputScript, ParsesControlsAndTapsInFrameOrder) {
    // Frame 30 is written before frame 10, among comments and a blank line. Sorted, the events are
    // 10, 30, 45 and 60, so events[0] is the jump and events[2] the tap.
    std::istringstream in("# warm-up\n30 right down\n10 jump down   # early\n\n45 tap 0.5 0.25\n60 right up\n");
    engine::Input controls;
    // The controls are defined before parsing, because the parser refuses a control name it does
    // not know.
    Platformer::DefineGameControls(controls);
    auto events = app::ParseInputScript(in, "run.input", controls);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[0].control, Platformer::Controls::JUMP);
    EXPECT_EQ(events[2].kind, app::ScriptEvent::Kind::TAP);
    EXPECT_FLOAT_EQ(events[2].y, 0.25f);

    // Frame N's poll sees frame N's event: held from frame 30 to 59.
    engine::EngineOptions quiet;
    quiet.echoLog = false;
    engine::Engine e(quiet);
    e.AddModule<app::InputScriptPlayer>(e.input, events);
    int heldFrames = 0, tapFrame = -1, downFrame = -1;
    for (int frame = 0; frame < 70; ++frame) {
        e.Frame(1.0f / 60);
        heldFrames += e.input.Get(Platformer::Controls::RIGHT);
        // downFrame and tapFrame keep the last match, so a press reported for a second frame would
        // give 31, and a tap that lingered would give 46.
        if (e.input.GetDown(Platformer::Controls::RIGHT)) downFrame = frame;
        if (!e.input.Pointers().empty()) tapFrame = frame;
    }
    EXPECT_EQ(heldFrames, 30);
    EXPECT_EQ(downFrame, 30);
    EXPECT_EQ(tapFrame, 45);
    // The release at frame 60 must also bring the axis back to rest by the last frame, 69.
    EXPECT_EQ(e.input.GetAxisRaw("Horizontal"), 0);

    // Each line breaks one rule: a word missing or left over, an unknown control, a tap position
    // out of range, or a frame number that is not plain decimal digits. The last number has twenty
    // digits and is too large for 64 bits.
    for (const char* bad : {"x jump down", "5 jump", "5 jump sideways", "5 tap 0.5", "5 tap 2 0", "5 left down now",
                            "0x10 jump down", "+5 jump down", "-1 jump down", "99999999999999999999 jump down"}) {
        std::istringstream line(bad);
        EXPECT_THROW(app::ParseInputScript(line, "bad.input", controls), std::runtime_error) << bad;
    }
}
