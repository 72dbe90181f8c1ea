// frostbound-sim: runs one scene headless, frame by frame, deterministic for a seed and an input
// script; prints the engine log as it runs and ends with one JSON summary line.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/AssetFolderOption.h"
#include "app/common/GameEngine.h"
#include "app/common/InputRecorder.h"
#include "app/common/InputScript.h"
#include "app/common/LevelSession.h"
#include "app/common/RandomInput.h"
#include "app/common/RunSummary.h"
#include "app/common/Soak.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"

namespace {

// The date the device clock of a run starts from.
const std::chrono::system_clock::time_point SIM_START_DATE =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1};

// Printed verbatim by --help. The defaults and limits quoted here are plain text, repeated from
// the initial values and range checks in main, and the exit statuses from its returns, so a change
// there needs the same change here.
const char* kHelp = R"(usage: frostbound-sim --scene NAME [options]
       frostbound-sim --soak SECONDS [--seed N] [--dt S] [--save FILE] [--assets DIR]
       frostbound-sim --level MAP.tmj [options]

Runs a scene without a window or sound, frame by frame, and prints the engine log as it goes.
The last line printed on standard output is one JSON object:
  {"scene": name of the scene loaded at the end, "frames": frames run, "time": game time in s,
   "player": {"x", "y", "health", "maxHealth", "mana", "maxMana", "coins", "diamonds",
              "controlEnabled"},     ("player" only when the scene has one)
   "enemies": {living enemies by kind, e.g. "SkeletonControllerMelee": 1; kinds with none left out},
   "store": {the saved-progress keys present after the run, with their values}}

options:
  --scene NAME        the scene to run
  --level FILE        instead of a scene, a Tiled map played as a level, with the player, HUD and
                      game controller added when the map has none (as frostbound --level); the
                      "reload" control (F5) reads it again
  --assets DIR        the asset folder to run from (default: the game's own, beside the
                      installed program, or the source tree's when run from a build)
  --frames N          frames to run (default 120)
  --dt S              seconds per frame (default 1/60 = 0.0166667)
  --seed N            seed of the random generator (default 1)
  --input FILE        input script: one event per line, '#' starts a comment
                        <frame> <control> down|up   control: left right jump attack cast drop menu up submit fps
                                                    reload
                        <frame> tap <x> <y>         press and release at normalised screen
                                                    coordinates (0..1, origin top left)
                        <frame> dt <seconds>        that frame's time (other frames take --dt)
                        seed <n>                    the seed, unless --seed is given
                        store {...}                 the saved progress to start from, unless --save
                                                    is given
                      and the mouse, pointer and key lines frostbound --record writes
                      frames count from 0; an event on frame N is seen by frame N's input poll
                      the device clock runs with the frames from a fixed date, so run times
                      are the same on every run
  --record FILE       write the run's input and frame times to FILE as an input script
  --save FILE         the settings file (saved progress) to read and write
                      (default: an empty store in memory, so runs never touch your progress)
  --screenshot FILE   after the run, draw the last frame offscreen with SDL's software renderer
                      and write it to FILE as a PNG
  --size WxH          the screen the run lays out its interface for and the screenshot is drawn
                      at, e.g. 2400x1080 for a 20:9 phone (default 1280x720)
  --safe-inset M      the margins the interface keeps clear of a notch: auto (side margins of
                      1/12 of the height on screens wider than 16:9), N pixels at the left and
                      right, or L,T,R,B pixels (default auto)
  --device KIND       desktop (default) or phone: a phone shows the on-screen controls, as a
                      handheld device does; or xbox, playstation or nintendo: a desktop where
                      that gamepad was played last, so hints show its buttons
  --soak SECONDS      instead of one scene, play every level of the chain in turn (45 s of game
                      time each, round after round) with random input from --seed, for SECONDS
                      of game time; prints "soak:" lines with the resident memory after the first
                      round and at the end, and adds to the summary
                        "soak": {"rounds", "gameSeconds", "wallSeconds", "warnings", "errors",
                                 "rssFirstRoundKiB", "rssEndKiB", "rssPeakKiB"}
  --help              this text

exit status: 0 after a run, 1 when the scene (or the game's own asset folder) cannot be found or
loaded (the load error, naming the file, object and field, is printed), 2 for a bad command line or script (--assets naming no folder included), 3 when the
screenshot cannot be drawn or written.
)";

// Returns the exit status for a bad command line, so callers can write "return Usage(...)". The
// message goes to stderr, leaving standard output to the log and the summary, and is passed as an
// argument rather than as the format, so a percent sign in a user's file name prints as it is.
int Usage(const std::string& message) {
    std::fprintf(stderr, "frostbound-sim: %s\n(see frostbound-sim --help)\n", message.c_str());
    return 2;
}

// strtod also reads "nan" and "inf"; neither is a count or a time a run can use.
bool ParseNumber(const std::string& text, double& out) {
    // strtod leaves end at the first character it could not read, so "12x" stops at 'x' and is
    // refused. An empty text also leaves end on the terminator, hence the separate test for it.
    // The result is written to out even when the text is refused, so a caller must drop it on
    // false.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// "2400x1080": a screen size the software renderer can draw.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" fails
    // because "720x2" is not read to its end. On failure width and height keep their earlier
    // values.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    double w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // The range is checked before the casts below, since converting a double that does not fit an
    // int is undefined. "1280.5x720" is refused here rather than cut to 1280.
    if (w != std::floor(w) || h != std::floor(h) || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// True for whole numbers from 0 to max: 2.5 and -1 fail. Callers rely on it before casting the
// double to an integer type.
bool Whole(double value, double max) { return value >= 0 && value <= max && value == std::floor(value); }

}  // namespace

int main(int argc, char** argv) {
    // ":memory:" is also the mark that no settings file was named: further down it decides whether
    // the progress stored in an input script is applied.
    std::string scene, level, inputFile, recordFile, saveFile = ":memory:", screenshot;
    bool seedGiven = false;
    // Kept optional so that a missing --assets can be told apart from one given with an empty
    // value, which the check on empty file names below lets through to ChooseAssetFolder.
    std::optional<std::string> assets;
    // Counts are held as doubles because ParseNumber fills them; they are cast after their range
    // is checked. A soak of 0 means one scene or map is run, and the tests for "soak > 0" below
    // choose the mode.
    double frames = 120, dt = 1.0 / 60.0, seed = 1, soak = 0;
    bool framesGiven = false;
    int width = 1280, height = 720;
    bool phone = false;
    std::optional<engine::PadStyle> pad;
    engine::SafeArea safeArea;
    // Options are read left to right in pairs of name and value, so a repeated --seed or --frames
    // takes the last value. A faulty option before --help is reported instead of the help.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // Past --help, whatever follows an option is its value, even if it looks like an option:
        // "--scene --seed 3" sets the scene to "--seed" and then stops with "missing value after
        // 3".
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        std::string value = argv[++i];
        // An empty file name would fall back to a default, and for --save that is the player's real progress.
        if (value.empty() && (arg == "--input" || arg == "--save" || arg == "--screenshot" || arg == "--record" || arg == "--level"))
            return Usage(arg + " takes a file name, not an empty one");
        if (arg == "--scene") scene = value;
        else if (arg == "--level") level = value;
        else if (arg == "--record") recordFile = value;
        else if (arg == "--assets") assets = value;
        else if (arg == "--input") inputFile = value;
        else if (arg == "--save") saveFile = value;
        else if (arg == "--screenshot") screenshot = value;
        else if (arg == "--frames") {
            // Zero is allowed: the scene is loaded and summed up without a frame being run.
            if (!ParseNumber(value, frames) || !Whole(frames, 1e9)) return Usage("--frames takes a whole number from 0 to 1000000000");
            framesGiven = true;
        } else if (arg == "--soak") {
            if (!ParseNumber(value, soak) || soak <= 0 || soak > 1e7) return Usage("--soak takes seconds of game time, more than 0");
        } else if (arg == "--size") {
            if (!ParseSize(value, width, height)) return Usage("--size takes WIDTHxHEIGHT in pixels, each from 16 to 8192");
        } else if (arg == "--device") {
            // The gamepad kinds set pad as well as counting as a desktop; "desktop" and "phone"
            // pass through without touching pad.
            if (value == "xbox" || value == "playstation" || value == "nintendo")
                pad = value == "xbox" ? engine::PadStyle::XBOX : value == "playstation" ? engine::PadStyle::PLAYSTATION : engine::PadStyle::NINTENDO;
            else if (value != "desktop" && value != "phone")
                return Usage("--device takes desktop, phone, xbox, playstation or nintendo");
            phone = value == "phone";
        } else if (arg == "--safe-inset") {
            std::string error;
            if (!engine::SafeArea::Parse(value, safeArea, error)) return Usage("--safe-inset: " + error);
        } else if (arg == "--dt") {
            // Zero is refused because the device clock set up below would stand still on frames
            // without a recorded time; exactly 1 is accepted.
            if (!ParseNumber(value, dt) || dt <= 0 || dt > 1) return Usage("--dt takes seconds between 0 and 1");
        } else if (arg == "--seed") {
            // 4294967295 is the largest 32-bit unsigned value, the type the seed is cast to for
            // the engine, the random input and the recording.
            if (!ParseNumber(value, seed) || !Whole(seed, 4294967295.0))
                return Usage("--seed takes a whole number from 0 to 4294967295");
            seedGiven = true;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    // framesGiven is needed because frames starts at 120, so its value cannot tell whether
    // --frames was on the command line.
    if (soak > 0 && (!scene.empty() || !level.empty() || framesGiven || !inputFile.empty()))
        return Usage("--soak plays the level chain itself; it takes no --scene, --level, --frames or --input");
    if (scene.empty() && level.empty() && soak <= 0) return Usage("--scene NAME is required (or a map with --level FILE)");
    if (!scene.empty() && !level.empty()) return Usage("--level plays a map instead of a scene; give one of them");
    // A bad --assets option counts as a command line error (status 2); finding no folder otherwise
    // is a failed run (status 1). The option is tested first to keep the two apart.
    const app::AssetFolderChoice folder = app::ChooseAssetFolder(assets);
    if (folder.badOption) return Usage(folder.error);
    if (folder.folder.empty()) {
        std::fprintf(stderr, "frostbound-sim: %s\n", folder.error.c_str());
        return 1;
    }

    // Both stay empty without --input. The run then has no scripted events or recorded frame
    // times, and the seed and progress come from the options.
    std::vector<app::ScriptEvent> script;
    app::ScriptHeader header;
    if (!inputFile.empty()) {
        std::error_code failed;
        // The error_code overload reports a file system failure as false instead of throwing
        // outside the try block below. The test also turns away directories, which some platforms
        // let a stream open.
        if (!std::filesystem::is_regular_file(inputFile, failed)) return Usage("input script " + inputFile + " is not a file");
        std::ifstream in(inputFile);
        if (!in) return Usage("cannot read input script " + inputFile);
        try {
            // A temporary Input with the game's controls lets the script be parsed before the
            // engine exists. That order matters: the script may carry the seed, which the engine
            // options below need.
            engine::Input controls;
            Platformer::DefineGameControls(controls);
            script = app::ParseInputScript(in, inputFile, controls, &header);
            // A seed on the command line wins over the script's, so a recording can be replayed
            // with other random numbers.
            if (header.seed && !seedGiven) seed = *header.seed;
        } catch (const std::exception& e) {
            return Usage(e.what());
        }
    }

    engine::EngineOptions options;
    options.assetRoot = folder.folder;
    options.seed = static_cast<std::uint32_t>(seed);
    options.settingsPath = saveFile;
    options.echoLog = false;
    auto engine = app::MakeGameEngine(options);
    // The log goes to standard output as it is written, ahead of the summary line.
    engine->log.SetSink([](const engine::LogLine& line) { std::printf("%s\n", line.text.c_str()); });
    // A recording starts from the progress it was played with, unless a settings file is named.
    if (header.store && saveFile == ":memory:")
        if (std::string bad = app::RestoreProgress(engine->settings(), *header.store); !bad.empty())
            return Usage(inputFile + ": store: " + bad);
    // Taken before the script is moved into its player below; afterwards there would be no events
    // left to read times from.
    const std::map<long, float> frameTimes = app::FrameTimes(script);
    // The random player gets the same seed as the engine, so --seed fixes both the input and the
    // game's own random numbers.
    if (soak > 0) engine->AddModule<app::RandomInputPlayer>(engine->input, static_cast<std::uint32_t>(seed));
    else engine->AddModule<app::InputScriptPlayer>(engine->input, std::move(script));
    engine->GetModule<engine::UiModule>()->SetSafeArea(safeArea);
    engine->input.SetHandheld(phone);
    if (pad) engine->input.NotePad(*pad);
    // The run lays out its interface (and places taps) on a screen of the size asked for.
    if (width != 1280 || height != 720) engine->GetModule<engine::Renderer>()->SetDevice(engine::MakeNullRenderDevice(width, height));
    // Nobody sees a run's frames, so they are not drawn; the soak keeps drawing, as it watches the
    // whole game's memory and warnings.
    if (soak <= 0) engine->GetModule<engine::Renderer>()->SetDrawing(false);
    std::ofstream record;
    app::InputRecorder* recorder = nullptr;
    if (!recordFile.empty()) {
        // Opening for output empties an existing file of that name.
        record.open(recordFile);
        if (!record) return Usage("cannot write " + recordFile);
        recorder = &engine->AddModule<app::InputRecorder>(*engine, record, static_cast<std::uint32_t>(seed));
        char dtText[40];
        // Seventeen significant digits are enough to read a double back to exactly the same value,
        // so replaying with the printed --dt repeats the frame times.
        std::snprintf(dtText, sizeof dtText, "%.17g", dt);
        record << "# frames without a dt line ran at --dt " << dtText << "\n";
    }
    // The device clock advances with the simulated frames from a fixed date, so a script always gives
    // the same run times. Frames with a recorded time add that time; the others --dt, counted as
    // frames times --dt so runs without recorded times keep their clock to the last digit.
    long timedFrames = 0;
    double timedSeconds = 0;
    // The two counters are captured by reference, so what the frame loop adds to them shows in the
    // next reading of the clock; dt is fixed by now and copied.
    engine->time.SetWallClock([&time = engine->time, dt, &timedFrames, &timedSeconds] {
        // With dt 0.02, a frame count of 10 and 4 recorded frames that took 0.1 s together, this
        // gives (10 - 4) * 0.02 + 0.1 = 0.22 s after the start date.
        const double seconds = static_cast<double>(time.frameCount() - timedFrames) * dt + timedSeconds;
        return SIM_START_DATE + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    });
    long run = 0;
    std::optional<app::SoakReport> soaked;
    // Declared after the engine, so it is destroyed before the engine it was given.
    std::unique_ptr<app::LevelSession> session;
    if (soak > 0) {
        // RunSoak drives the frames itself, so the loop below is skipped and timedFrames stays 0:
        // the clock is then simply frames times dt.
        soaked = app::RunSoak(*engine, soak, dt);
        run = soaked->frames;
    } else {
        if (!level.empty()) {
            session = std::make_unique<app::LevelSession>(*engine, level);
            if (!session->Open()) return 1;
        } else if (!engine->sceneManager.LoadSceneNow(scene)) {
            // The log line above went to standard output with the rest; the reason belongs on stderr too.
            std::fprintf(stderr, "frostbound-sim: %s\n", engine->sceneManager.lastLoadError().c_str());
            return 1;
        }
        // From here on a scene that fails to load sends the run to the menu, as in the game.
        engine->sceneManager.SetFallbackScene(app::FIRST_SCENE);
        // A quit request from the game ends the run early, so the summary may report fewer frames
        // than --frames asked for. That still counts as a successful run.
        for (; run < static_cast<long>(frames) && !engine->IsQuitRequested(); ++run) {
            float frameDt = static_cast<float>(dt);
            // run counts from 0, as frame numbers in a script do, so it serves directly as the
            // key.
            if (auto recorded = frameTimes.find(run); recorded != frameTimes.end()) {
                frameDt = recorded->second;
                ++timedFrames;
                // Adds the float the frame is really given, so clock and game step agree on its
                // length.
                timedSeconds += static_cast<double>(frameDt);
            } else if (recorder) {
                // Has to come before Frame, as it concerns the frame about to run. The line
                // written at the head of the recording gives the time of such frames.
                recorder->SkipNextFrameTime();
            }
            engine->Frame(frameDt);
            if (session) session->AfterFrame();
        }
    }
    if (!screenshot.empty()) {
        // The run itself draws nothing; the state it ended in is drawn once, offscreen.
        std::string error;
        auto device = engine::SdlRenderDevice::Offscreen(width, height, error);
        // The renderer takes ownership of the device below, but the picture is saved through it
        // afterwards, so a plain pointer is kept. It is null when no offscreen device could be
        // made.
        engine::SdlRenderDevice* offscreen = device.get();
        auto* renderer = engine->GetModule<engine::Renderer>();
        if (device && renderer) {
            // The order matters: the new device must be in place and drawing switched back on,
            // since the run turned it off, before the one Render call.
            renderer->SetDevice(std::move(device));
            renderer->SetDrawing(true);
            renderer->Render();
        }
        // The tests run left to right, so SavePng is reached only with a device and a renderer.
        // The fallback text covers the case where nothing filled in error. This exit comes before
        // the summary is printed.
        if (!offscreen || !renderer || !offscreen->SavePng(screenshot, error)) {
            std::fprintf(stderr, "frostbound-sim: %s\n", error.empty() ? "no renderer to draw with" : error.c_str());
            return 3;
        }
    }
    nlohmann::json summary = app::RunSummary(*engine, run);
    if (soaked)
        summary["soak"] = {{"rounds", soaked->rounds},           {"gameSeconds", soaked->gameSeconds},
                           {"wallSeconds", soaked->wallSeconds}, {"warnings", soaked->warnings},
                           {"errors", soaked->errors},           {"rssFirstRoundKiB", soaked->rssFirstRoundKiB},
                           {"rssEndKiB", soaked->rssEndKiB},     {"rssPeakKiB", soaked->rssPeakKiB}};
    // dump without an indent writes the whole object on one line, which lets a caller parse the
    // last line of standard output.
    std::printf("%s\n", summary.dump().c_str());
    // Warnings and errors counted by a soak do not change the status; a caller has to read them
    // from the summary.
    return 0;
}
