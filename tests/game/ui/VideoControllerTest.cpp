/*
 * Steps the intro and outro scenes through a test engine and checks the three ways a video can
 * finish: running out, being skipped by a press, and ending where there is no controller to ask
 * for the next scene. A fixture loads the scene and listens for the player's end, noting the
 * decoder's counts at that moment. The tests then run frames until the active scene changes and
 * compare those notes with the video manifest and with the name of the scene that was reached.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/SdlInput.h"
#include "engine/video/VideoPlayer.h"
#include "game/ui/VideoController.h"
#include "tests/support/TestEngine.h"

using testing_support::FRAME;

namespace {

// The game's own intro and outro scenes, with the scenes they lead to standing in as empty ones.
struct VideoScene {
    std::unique_ptr<engine::Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    // Stays null when the scene fails to load, so a test must assert on it before use.
    engine::VideoPlayer* player = nullptr;
    int ends = 0;
    // These two are copied inside the listener, because the player belongs to the scene that its
    // own end replaces and may be gone by the time a test looks.
    long framesAtEnd = 0;
    double timeAtEnd = 0;

    explicit VideoScene(const std::string& scene) {
        for (const char* next : {"Tutorial_level_winter", "MainMenuScene"})
            e->sceneManager.Register(next, [](engine::Scene& s) { s.CreateGameObject("Stand-in"); });
        if (!e->sceneManager.LoadSceneNow(scene)) return;
        player = e->activeScene().FindObjectsOfType<engine::VideoPlayer>().front();
        // The listener captures `this`, so the fixture must stay at the address where it was
        // built.
        player->AddEndReachedListener([this](engine::VideoPlayer& vp) {
            ++ends;
            framesAtEnd = vp.framesDecoded();
            timeAtEnd = vp.playbackTime();
        });
    }
    // Runs until the scene changes or `limit` frames have passed; returns the frames run.
    int RunUntilSceneChanges(int limit) {
        // Held as a copy, so that it still names the first scene after the switch.
        const std::string start = e->activeScene().name();
        int frames = 0;
        // The limit stops a stuck video from hanging the test. A result equal to `limit` does not
        // tell whether the scene changed in the last frame, so callers check the scene's name as
        // well.
        while (frames < limit && e->activeScene().name() == start) {
            e->Frame(FRAME);
            ++frames;
        }
        return frames;
    }
};

nlohmann::json Manifest() {
    std::ifstream in(std::string(FROSTBOUND_ASSET_ROOT) + "/video/manifest.json");
    return nlohmann::json::parse(in);
}

}  // namespace

// Each committed video plays through our own decoder to its last frame, and its end moves the chain on.
TEST(VideoScenes, EachVideoPlaysToItsEndAndLeadsOn) {
    const nlohmann::json manifest = Manifest();
    struct Case {
        const char* scene;
        const char* video;
        const char* next;
    };
    for (Case c : {Case{"IntroScene", "intro", "Tutorial_level_winter"}, Case{"OutroScene", "outro", "MainMenuScene"}}) {
        VideoScene v(c.scene);
        ASSERT_NE(v.player, nullptr) << c.scene;
        const int frames = manifest[c.video]["frames"].get<int>();
        // The cast keeps the fraction: 301 frames at 30 fps make 10.03 s, where integer division
        // would give 10.
        const double seconds = static_cast<double>(frames) / manifest[c.video]["fps"].get<int>();
        EXPECT_GE(seconds, 10.0) << c.video << ": the intro and the outro last 10 to 20 s";
        EXPECT_LE(seconds, 20.0) << c.video;
        // FRAME is a sixtieth of a second, so a 12 s video gets 12 * 60 + 60 = 780 frames, one
        // second more than its length.
        v.RunUntilSceneChanges(static_cast<int>(seconds * 60) + 60);
        EXPECT_EQ(v.e->activeScene().name(), c.next) << c.scene;
        EXPECT_EQ(v.ends, 1) << c.scene;
        EXPECT_EQ(v.framesAtEnd, frames) << c.scene << ": every frame decoded";
        EXPECT_NEAR(v.timeAtEnd, seconds, 2.5 * FRAME) << c.scene;
        // A chain that ends in the right scene may still have logged a warning or an error on the
        // way, so anything above INFO fails the case.
        for (const engine::LogLine& line : v.e->log.Lines())
            EXPECT_EQ(line.level, engine::LogLevel::INFO) << c.scene << ": " << line.text;
    }
}

// A key, a click, a tap or a pad button, as the platform reports them, ends the intro at once.
TEST(VideoScenes, AnyKeyClickTapOrPadButtonSkipsTheIntro) {
    // SDL_Event is a union, so `fill` must write the member that belongs to `type`.
    auto event = [](Uint32 type, std::function<void(SDL_Event&)> fill) {
        SDL_Event ev{};
        ev.type = type;
        fill(ev);
        return ev;
    };
    struct Case {
        const char* what;
        SDL_Event press;
    };
    const Case cases[] = {
        {"a key no control uses", event(SDL_KEYDOWN, [](SDL_Event& ev) { ev.key.keysym.scancode = SDL_SCANCODE_RETURN; })},
        {"a click", event(SDL_MOUSEBUTTONDOWN, [](SDL_Event& ev) { ev.button.button = SDL_BUTTON_LEFT; })},
        {"a tap", event(SDL_FINGERDOWN, [](SDL_Event& ev) { ev.tfinger.fingerId = 7; })},
        {"a pad button", event(SDL_CONTROLLERBUTTONDOWN, [](SDL_Event& ev) { ev.cbutton.button = SDL_CONTROLLER_BUTTON_B; })},
    };
    for (const Case& c : cases) {
        VideoScene v("IntroScene");
        ASSERT_NE(v.player, nullptr);
        // Events are handed straight to this module, so the test does not depend on SDL's own
        // event queue.
        auto& sdl = v.e->AddModule<engine::SdlInput>(v.e->input);
        // Half a second of play: enough to be under way, and short enough that an end before 1 s
        // can only come from the press.
        v.e->RunFrames(30, FRAME);
        ASSERT_TRUE(v.player->isPlaying()) << c.what;
        sdl.Handle(c.press);
        // A result of 3 would mean that two frames were not enough for the switch.
        EXPECT_LE(v.RunUntilSceneChanges(3), 2) << c.what;
        EXPECT_EQ(v.e->activeScene().name(), "Tutorial_level_winter") << c.what;
        EXPECT_EQ(v.ends, 1) << c.what;
        EXPECT_LT(v.timeAtEnd, 1.0) << c.what;
    }
}

// Without a scene controller to ask, a video's end is reported and the scene stays.
TEST(VideoScenes, AVideoSceneWithoutItsPartsSaysSo) {
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    engine::GameObject& go = e->activeScene().CreateGameObject("Intro");
    auto& player = go.AddComponent<engine::VideoPlayer>();
    player.url = "video/intro.webm";
    go.AddComponent<VideoController>();
    e->activeScene().CreateGameObject("Lonely").AddComponent<VideoController>();
    e->RunFrames(2, FRAME);
    EXPECT_TRUE(e->log.Contains("VideoController: Lonely has no VideoPlayer"));
    // Skipping brings the end on at once, so the controller reacts without the whole clip being
    // played.
    player.Skip();
    e->RunFrames(2, FRAME);
    EXPECT_TRUE(e->log.Contains("VideoController: no SceneController in"));
    EXPECT_FALSE(e->sceneManager.HasPendingLoad());
}
