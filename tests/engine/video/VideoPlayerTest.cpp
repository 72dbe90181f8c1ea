/*
 * Plays small clips through VideoPlayer in a headless engine and checks decoding, timing,
 * skipping, error reports and the placement of the picture. The fixture makes its clip once with
 * the ffmpeg command and gives each test a new engine whose asset folder is a temporary directory.
 * Player() attaches a listener that writes the number of ends and the time of the last one into
 * the fixture, and the tests advance playback by running frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <unistd.h>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/video/VideoModule.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameControls.h"
#include "tests/support/SoftwareRenderDevice.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
namespace Controls = Platformer::Controls;
namespace fs = std::filesystem;

namespace {

// Counts the calls a video's end-reached binding makes by name.
class EndCounter : public Behaviour {
public:
    int ends = 0;
    static void Describe(TypeBuilder<EndCounter>& t) { t.Method("Ended", &EndCounter::Ended); }
    // Adds the argument instead of one, so the total also shows that the binding passed its value
    // on.
    void Ended(int step) { ends += step; }
};

// The files are shared by the suite and must not be changed by a test in a way that others notice;
// the engine and the end counters are new for each test.
class VideoPlayback : public ::testing::Test {
protected:
    // One clip for the whole suite: 64×36, 10 frames a second, half a second, made by the ffmpeg command.
    static void SetUpTestSuite() {
        root = new fs::path(fs::temp_directory_path() / ("frostbound-video-" + std::to_string(::getpid())));
        fs::create_directories(*root / "video");
        const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x36:rate=10 -t 0.5 -c:v libvpx-vp9 "
                                    "-deadline realtime -cpu-used 8 '" + (*root / "video" / "clip.webm").string() + "'";
        // Remembers a failed or absent ffmpeg command, so that SetUp can fail each test with a
        // clear message.
        made = std::system(command.c_str()) == 0;
        // Has a video's extension but plain text inside, so it is found and then fails to open as
        // a video.
        std::ofstream(*root / "video" / "bad.webm") << "this is not a video";
        // A good video outside the asset folder, for files that try to reach it.
        outside = new fs::path(fs::temp_directory_path() / ("frostbound-video-outside-" + std::to_string(::getpid()) + ".mkv"));
        // Copied only when the clip exists, because copy_file throws when its source is missing.
        if (made) fs::copy_file(*root / "video" / "clip.webm", *outside, fs::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        fs::remove(*outside);
        delete root;
        delete outside;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // clip.
        ASSERT_TRUE(made) << "the ffmpeg command could not make the test clip";
        e = testing_support::MakeTestEngine(root->string());
        // Registering the type makes the method named in Describe() known to the engine, which the
        // binding by name depends on.
        e->types.Add<EndCounter, Behaviour>("EndCounter");
    }

    // Playback needs no further call: the tests run frames and the clip starts by itself. The
    // listener captures the fixture, so several players in one test add to the same counter, and
    // tests that loop over cases reset it first.
    VideoPlayer& Player(const std::string& url) {
        GameObject& go = e->activeScene().CreateGameObject("Intro");
        auto& player = go.AddComponent<VideoPlayer>();
        player.url = url;
        player.AddEndReachedListener([this](VideoPlayer& vp) {
            ++ends;
            endTime = vp.playbackTime();
        });
        return player;
    }

    static fs::path* root;
    static fs::path* outside;
    static bool made;
    std::unique_ptr<Engine> e;
    int ends = 0;
    // Negative until an end has been heard, a value that no playback time can have.
    double endTime = -1;
};

fs::path* VideoPlayback::root = nullptr;
fs::path* VideoPlayback::outside = nullptr;
bool VideoPlayback::made = false;

}  // namespace

TEST_F(VideoPlayback, DecodesEveryFrameAndRaisesEndReachedOnce) {
    testing_support::SoftwareRenderDevice device(640, 360);
    // The device is local to this test while the engine belongs to the fixture and outlives it, so
    // the device is detached again on the last line.
    e->GetModule<VideoModule>()->SetRenderDevice(&device);
    VideoPlayer& player = Player("video/clip.webm");
    auto& counter = e->activeScene().CreateGameObject("Controller").AddComponent<EndCounter>();
    MethodCall call;
    call.target = &counter.gameObject();
    call.method = "Ended";
    call.argument = 1;
    player.endReached.push_back(call);

    e->Frame(FRAME);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.width(), 64);
    EXPECT_EQ(player.height(), 36);
    EXPECT_NEAR(player.length(), 0.5, 0.05);
    // The first frame matches what the ffmpeg command itself decodes (up to colour conversion rounding).
    const fs::path reference = *root / "first.rgba";
    const std::string decode = "ffmpeg -loglevel error -y -i '" + (*root / "video" / "clip.webm").string() +
                               "' -frames:v 1 -f rawvideo -pix_fmt rgba '" + reference.string() + "'";
    ASSERT_EQ(std::system(decode.c_str()), 0);
    std::ifstream in(reference, std::ios::binary);
    std::vector<char> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both buffers are RGBA, 64 × 36 × 4 = 9216 bytes. Checking the size first keeps the loop
    // below from reading past the shorter one.
    ASSERT_EQ(expected.size(), player.frame().size());
    double difference = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        difference += std::abs(static_cast<int>(static_cast<unsigned char>(expected[i])) - static_cast<int>(player.frame()[i]));
    // The mean difference per byte, on a scale of 0 to 255, may be up to 4, which leaves room for
    // rounding but not for a wrong frame or swapped channels.
    EXPECT_LT(difference / static_cast<double>(expected.size()), 4.0);
    // The frame fills the 16:9 screen: each video pixel is a 10×10 block.
    for (auto [vx, vy] : {std::pair{5, 5}, std::pair{40, 20}, std::pair{63, 35}}) {
        // Samples the middle of a block, away from its borders: video pixel (40, 20) is read at
        // (405, 205), and its bytes start at (20 * 64 + 40) * 4 = 5280.
        auto p = device.At(vx * 10 + 5, vy * 10 + 5);
        const std::uint8_t* q = &player.frame()[(static_cast<size_t>(vy) * 64 + vx) * 4];
        EXPECT_NEAR(p.r, q[0] / 255.0f, 1e-4f);
        EXPECT_NEAR(p.g, q[1] / 255.0f, 1e-4f);
        EXPECT_NEAR(p.b, q[2] / 255.0f, 1e-4f);
    }
    EXPECT_EQ(device.textureCount(), 1u);

    // Starts at 1 for the frame already run above. The limit of 120 turns a video that never ends
    // into a failed check instead of an endless loop.
    int framesBeforeEnd = 1;
    while (ends == 0 && framesBeforeEnd < 120) {
        e->Frame(FRAME);
        ++framesBeforeEnd;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(counter.ends, 1) << "the by-name binding ran too";
    // Half a second at 10 frames a second is 5 pictures. Many more engine frames than that run, so
    // the player must not decode one picture per engine frame.
    EXPECT_EQ(player.framesDecoded(), 5);
    // The end may come late by the frame step that crosses it, but not early; the tiny allowance
    // covers rounding in the summed time.
    EXPECT_GE(endTime, 0.5 - 1e-6);
    EXPECT_LT(endTime, 0.5 + 2 * FRAME);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_GE(device.updates, 5) << "each new frame was uploaded to the streaming texture";

    e->RunFrames(30, FRAME);
    EXPECT_EQ(ends, 1) << "raised once";
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(e->log.WarningCount(), 0);
    e->GetModule<VideoModule>()->SetRenderDevice(nullptr);
}

TEST_F(VideoPlayback, AnyKeyClickOrTapSkipsToTheEnd) {
    struct Case {
        const char* what;
        std::function<void(Input&)> press;
    };
    const Case cases[] = {
        {"key", [](Input& in) { in.Press(Controls::MENU); }},
        {"tap", [](Input& in) { in.AddPointer({3, {0.5f, 0.5f}, true}); }},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and still holds the previous case's end.
        ends = 0;
        VideoPlayer& player = Player("video/clip.webm");
        e->RunFrames(3, FRAME);
        ASSERT_TRUE(player.isPlaying()) << c.what;
        // The press lands in the next frame's input, the way a device reports it.
        struct Once : EngineModule {
            std::function<void(Input&)> f;
            Input* in;
            void PollInput() override {
                if (f) f(*in);
                // Cleared after use, so the press happens in one frame only even though the module
                // is polled in every later one.
                f = nullptr;
            }
        };
        auto& once = e->AddModule<Once>();
        once.f = c.press;
        once.in = &e->input;
        e->Frame(FRAME);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player.isPlaying()) << c.what;
        // Played out, the clip would end at 0.5 seconds or later, so a time below 0.2 proves that
        // the press ended it.
        EXPECT_LT(endTime, 0.2) << c.what;
        // Lets go of the key so that the next case does not begin with it held.
        e->input.Release(Controls::MENU);
        // Runs past the point where the clip would have ended by itself, so a second end would be
        // heard.
        e->RunFrames(40, FRAME);
        EXPECT_EQ(ends, 1) << c.what;
        e->Destroy(player.gameObject());
        e->Frame(FRAME);
    }
}

TEST_F(VideoPlayback, PacedByUnscaledTimeUnlessToldOtherwise) {
    // Forty frames are enough for the half-second clip on unscaled time, so the end must come
    // although game time stands still.
    e->time.timeScale = 0;  // a pause menu left the game frozen
    VideoPlayer& player = Player("video/clip.webm");
    e->RunFrames(40, FRAME);
    EXPECT_EQ(ends, 1);

    ends = 0;
    player.useUnscaledTime = false;
    // Starts the finished clip again from the beginning, now on scaled time. With a scale of 0 the
    // playback time stays at exactly 0; once the scale is 1, the same player runs to its end.
    player.Play();
    e->RunFrames(40, FRAME);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(player.playbackTime(), 0);
    e->time.timeScale = 1;
    e->RunFrames(40, FRAME);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayback, MissingOrUnreadableFilesAreReportedAndStillEnd) {
    struct Case {
        const char* url;
        const char* message;
    };
    // In order: a file that does not exist, one that is not a video, a path that climbs out of the
    // asset folder, and no path at all, where the warning names the player's object because there
    // is no file to name.
    for (Case c : {Case{"video/none.webm", "video: '"}, Case{"video/bad.webm", "video: '"},
                   Case{"../outside.webm", "video: "}, Case{"", "video: Intro has no video to play"}}) {
        e->log.Clear();
        ends = 0;
        VideoPlayer& player = Player(c.url);
        e->RunFrames(2, FRAME);
        EXPECT_TRUE(e->log.Contains(c.message)) << c.url;
        EXPECT_EQ(e->log.WarningCount(), 1) << c.url << ": " << (e->log.Lines().empty() ? "" : e->log.Lines()[0].text);
        // A video that cannot play still raises its end, so whatever waits for it, such as the
        // step after an intro, goes on.
        EXPECT_EQ(ends, 1) << c.url;
        EXPECT_FALSE(player.isPlaying());
        e->Destroy(player.gameObject());
        e->Frame(FRAME);
    }
}

// A playlist or concat list inside the assets names a video outside them: FFmpeg would open it
// itself, past the asset layer. Nothing of it may be shown.
TEST_F(VideoPlayback, FilesNamingOtherFilesAreRefused) {
    // Relative to the playlist's own folder, so it climbs two levels: "../../" and then the file
    // name.
    const std::string away = fs::relative(*outside, *root / "video").string();
    auto playlist = [](const std::string& segment) {
        return "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\n" + segment + "\n#EXT-X-ENDLIST\n";
    };
    std::ofstream(*root / "video" / "away.m3u8") << playlist(away);
    // The same kind of playlist under a video's extension and with an absolute path, so neither
    // the file's extension nor a search for ".." is enough to tell it apart.
    std::ofstream(*root / "video" / "disguised.webm") << playlist(outside->string());
    // The concat list's own safety rules pass a plain name; the link behind it leads out.
    fs::create_symlink(*outside, *root / "video" / "link.mkv");
    std::ofstream(*root / "video" / "list.webm") << "ffconcat version 1.0\nfile 'link.mkv'\n";
    struct Case {
        const char* url;
        const char* message;
    };
    for (Case c : {Case{"video/away.m3u8", "names another file or stream to read"},
                   Case{"video/disguised.webm", "names another file or stream to read"}, Case{"video/list.webm", "video: '"}}) {
        e->log.Clear();
        ends = 0;
        VideoPlayer& player = Player(c.url);
        e->RunFrames(10, FRAME);
        // Version 0 means that no picture ever reached the player. The ten frames above give a
        // wrongly opened file time to show one.
        EXPECT_EQ(player.frameVersion(), 0) << c.url << ": a frame of the outside video was shown";
        EXPECT_TRUE(e->log.Contains(c.message)) << c.url;
        EXPECT_EQ(ends, 1) << c.url;
        e->Destroy(player.gameObject());
        e->Frame(FRAME);
    }
}

TEST(VideoFit, KeepsTheShapeAndCentres) {
    struct Case {
        int w, h;
        float sw, sh;
        RectF r;
    };
    // The smaller of the two ratios sets the size. 64×36 on 1024×768 allows 16 across and 21.3
    // down, so it becomes 1024×576 with (768 - 576) / 2 = 96 above. The square clip is limited by
    // height: 7.2 gives 720×720, with (1280 - 720) / 2 = 280 at the left.
    for (Case c : {Case{64, 36, 1280, 720, {0, 0, 1280, 720}}, Case{64, 36, 1024, 768, {0, 96, 1024, 576}},
                   Case{100, 100, 1280, 720, {280, 0, 720, 720}}}) {
        RectF r = VideoModule::Fit(c.w, c.h, c.sw, c.sh);
        EXPECT_FLOAT_EQ(r.x, c.r.x);
        EXPECT_FLOAT_EQ(r.y, c.r.y);
        EXPECT_FLOAT_EQ(r.w, c.r.w);
        EXPECT_FLOAT_EQ(r.h, c.r.h);
    }
}
