// frostbound: the game in a window. Opens the first scene and runs the frame loop at the display's
// pace: events through one hub, the engine fed the measured frame time, the frame drawn and shown.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AssetFolderOption.h"
#include "app/common/FrameStats.h"
#include "app/common/GameEngine.h"
#include "app/common/InputRecorder.h"
#include "app/common/InputScript.h"
#include "app/common/LevelSession.h"
#include "engine/audio/Audio.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/options/OptionsModule.h"

namespace {

const char* kHelp = R"(usage: frostbound [options] [SCENE]

Opens the game in a window. SCENE opens that scene instead of the first one (for developers,
e.g. UiTest).

options:
  --assets DIR   the asset folder to play from, e.g. a designer's copy (default: the game's own,
                 beside the installed program, or the source tree's when run from a build)
  --stats        on quitting, print how the game ran: the frames drawn, the mean, median and
                 99th percentile frame times, the frames over 16.7 ms, the peak resident memory
                 and the game's own work per frame by subsystem
  --input FILE   play an input script (as frostbound-sim --input reads them) over the devices,
                 one line a frame, e.g. to measure a level while the knight moves
  --safe-inset M the margins the interface keeps clear of a phone's notch: auto (side margins
                 of 1/12 of the height on screens wider than 16:9), N pixels at the left and
                 right, or L,T,R,B pixels (default auto)
  --level FILE   play a Tiled map (.tmj) as a level, with the standard player, HUD and game
                 controller added when the map has none; F5 reads the map again after it was
                 saved, the player kept where it stands. Errors in the map show on screen. Saved
                 progress is neither read nor written.
  --record FILE  write the run's input and frame times to FILE, for a bug report:
                 frostbound-sim --scene SCENE --input FILE plays it back to the same end (the run
                 timer counts the frames' times while recording)
  --help         this text

A level that cannot be loaded (bad data) never closes the game: it goes to the main menu, which
shows the loader's message. Only a main menu that cannot be loaded ends the game, with status 1.

exit status: 0 after quitting, 1 when the game cannot start, 2 for a bad command line.
)";

int Usage(const std::string& message) {
    std::fprintf(stderr, "frostbound: %s\n(see frostbound --help)\n", message.c_str());
    return 2;
}

// A level's loading frees much more than it keeps (decoded files, the old scene); glibc holds on to
// freed memory at the top of its heap unless asked to give it back.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

int main(int argc, char** argv) {
    // Developers may open another scene directly: frostbound [SceneName].
    std::string firstScene;
    std::optional<std::string> assets;
    std::string inputFile;
    bool stats = false;
    engine::SafeArea safeArea;
    std::string level, recordFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--safe-inset") {
            if (i + 1 >= argc) return Usage("missing value after --safe-inset");
            std::string error;
            if (!engine::SafeArea::Parse(argv[++i], safeArea, error)) return Usage("--safe-inset: " + error);
        } else if (arg == "--assets") {
            if (i + 1 >= argc) return Usage("missing value after --assets");
            assets = argv[++i];
        } else if (arg == "--input") {
            if (i + 1 >= argc) return Usage("missing value after --input");
            inputFile = argv[++i];
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--level" || arg == "--record") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage("missing file after " + arg);
            (arg == "--level" ? level : recordFile) = argv[++i];
        } else if (arg.rfind("-", 0) == 0) {
            return Usage("unknown option " + arg);
        } else if (!firstScene.empty()) {
            return Usage("one scene at a time (" + firstScene + " and " + arg + ")");
        } else {
            firstScene = arg;
        }
    }
    if (!level.empty() && !firstScene.empty()) return Usage("--level plays a map instead of a scene; give one of them");
    if (firstScene.empty()) firstScene = app::FIRST_SCENE;
    const app::AssetFolderChoice folder = app::ChooseAssetFolder(assets);
    if (folder.badOption) return Usage(folder.error);
    if (folder.folder.empty()) {
        std::fprintf(stderr, "frostbound: %s\n", folder.error.c_str());
        return 1;
    }

    std::vector<app::ScriptEvent> script;
    if (!inputFile.empty()) {
        std::ifstream in(inputFile);
        if (!in) return Usage("cannot read input script " + inputFile);
        try {
            engine::Input controls;
            Platformer::DefineGameControls(controls);
            script = app::ParseInputScript(in, inputFile, controls);
        } catch (const std::exception& e) {
            return Usage(e.what());
        }
    }

    // Android's back button comes to the game as a key (it pauses, steps back, leaves from the menu);
    // untrapped, SDL would also close the activity on every press.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "frostbound: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    auto window = engine::SdlWindow::Open("Frostbound", 1280, 720, error);
    auto device = window ? engine::SdlRenderDevice::ForWindow(window->sdlWindow(), true, error) : nullptr;
    if (!device) {
        std::fprintf(stderr, "frostbound: %s\n", error.c_str());
        window.reset();
        SDL_Quit();
        return 1;
    }
    bool vsync = device->vsync();
    engine::SdlRenderDevice* screen = device.get();  // owned by the renderer from here on, for the whole run

    engine::EngineOptions options;
    options.assetRoot = folder.folder;
    if (!level.empty()) options.settingsPath = ":memory:";  // a designer's level leaves the player's progress alone
    auto engine = app::MakeGameEngine(options);
    engine->log.KeepAtMost(app::GAME_LOG_LINES);
    engine->GetModule<engine::Renderer>()->SetDevice(std::move(device));
    engine->GetModule<engine::UiModule>()->SetSafeArea(safeArea);
    // The player's window options: now, and whenever the options menu changes them.
    bool vsyncChanged = false;
    engine->GetModule<Platformer::Options::OptionsModule>()->SetDisplayHandler([&](const Platformer::Options::GameOptions& o) {
        window->SetFullscreen(o.fullscreen);
        if (o.windowWidth > 0) window->SetSize(o.windowWidth, o.windowHeight);  // the size it was dragged to
        else window->SetSize(320 * o.windowScale, 180 * o.windowScale);
        if (o.vsync != vsync && screen->SetVsync(o.vsync)) {
            vsync = o.vsync;
            vsyncChanged = true;
        }
    });

    // Back where the player left it, if that display is still there; otherwise the system's centre.
    auto* gameOptions = engine->GetModule<Platformer::Options::OptionsModule>();
    if (const auto& o = gameOptions->current(); o.windowX != Platformer::Options::GameOptions::NO_POSITION && !o.fullscreen)
        window->MoveTo(o.windowX, o.windowY);

    engine::SdlEventHub hub;
    window->Listen(hub);
    // The window's place is saved once it settles (a drag sends a stream of moves), and at exit.
    bool placementChanged = false;
    Uint64 placementChangedAt = 0;
    hub.Listen([&](const SDL_Event& e) {
        if (!engine::SdlWindow::IsPlacementChange(e)) return;
        placementChanged = true;
        placementChangedAt = SDL_GetTicks64();
    });
    auto rememberWindow = [&] {
        placementChanged = false;
        if (window->maximized()) return;  // a maximised window keeps the size it is restored to
        int w = 0, h = 0, x = 0, y = 0;
        window->Size(w, h);
        window->Position(x, y);
        gameOptions->RememberWindow(window->fullscreen(), w, h, x, y);
    };
    engine->AddModule<engine::SdlInput>(engine->input).Attach(hub);
    if (!script.empty()) engine->AddModule<app::InputScriptPlayer>(engine->input, std::move(script));
    app::FrameStats frameStats;
    engine->profile.Enable(stats);

    std::ofstream record;
    if (!recordFile.empty()) {
        record.open(recordFile);
        if (!record) {
            std::fprintf(stderr, "frostbound: cannot write %s\n", recordFile.c_str());
            return 1;
        }
        // After the devices, so it writes what they polled. The run timer counts the recorded frame
        // times, so the replay's timer reads the same.
        auto& recorder = engine->AddModule<app::InputRecorder>(*engine, record, options.seed);
        record << "# played with: " << (level.empty() ? "--scene " + firstScene : "--level " + level) << "\n";
        const auto start = std::chrono::system_clock::now();
        engine->time.SetWallClock([start, &recorder] {
            return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(recorder.elapsed()));
        });
    }

    engine->GetModule<engine::Audio>()->OpenDevice();  // without a device the game plays silently
    std::unique_ptr<app::LevelSession> session;
    if (!level.empty()) {
        session = std::make_unique<app::LevelSession>(*engine, level);
        if (!session->Open()) return 1;
    } else {
        // A level that cannot be loaded sends the game to the menu, which shows why; only a menu that
        // cannot be loaded itself ends the game, with the reason.
        engine->sceneManager.SetFallbackScene(app::FIRST_SCENE);
    }
    if (level.empty() && !engine->sceneManager.LoadSceneNow(firstScene) && engine->activeScene().name() != app::FIRST_SCENE) {
        std::fprintf(stderr, "frostbound: cannot open %s: %s\n", firstScene.c_str(), engine->sceneManager.lastLoadError().c_str());
        return 1;
    }

    engine::FramePacer pacer(vsync ? window->refreshRate() : 0);
    const double period = 1.0 / window->refreshRate();
    ReturnFreedMemory();
    const engine::Scene* shown = &engine->activeScene();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine->IsQuitRequested()) {
        if (vsyncChanged) {
            pacer = engine::FramePacer(vsync ? window->refreshRate() : 0);
            vsyncChanged = false;
        }
        if (hub.Pump()) engine->Quit();
        if (placementChanged && SDL_GetTicks64() - placementChangedAt > 500) rememberWindow();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (stats) frameStats.Add(Seconds(now - last));
        engine->Frame(pacer.Next(Seconds(now - last)));
        if (session) session->AfterFrame();
        // A phone may end a backgrounded app without another word: what is not stored yet goes now.
        if (engine->input.saveRequested()) rememberWindow();
        last = now;
        if (&engine->activeScene() != shown) {
            shown = &engine->activeScene();
            ReturnFreedMemory();
        }
        // Without vsync the loop would spin as fast as it can; wait out the rest of a display period.
        if (!vsync) {
            const double spent = Seconds(SDL_GetPerformanceCounter() - now);
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        }
    }
    rememberWindow();  // whatever a missed event left unsaved; nothing is written when it is all stored
    if (stats) std::fputs(frameStats.Report(engine->profile).c_str(), stdout);
    if (record.is_open()) record << "# " << engine->time.frameCount() << " frames: play them back with --frames " << engine->time.frameCount() << "\n";
    session.reset();
    engine.reset();
    window.reset();
    SDL_Quit();
    return 0;
}
