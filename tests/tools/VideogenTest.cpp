/*
 * Runs the built videogen tool through the shell and judges it by its exit status and printed
 * text. The first test expects the committed assets to pass the tool's check. The second copies
 * the assets it needs into a temporary folder, makes one change per case, and expects status 1
 * with one line naming the mismatch. The copy is rebuilt before each case, so changes never add up
 * and the committed assets are only read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";

struct ToolRun {
    // Stays -1 when the pipe can't be opened or the command does not exit normally; a real exit
    // status is never negative.
    int status = -1;
    std::string out;
};

ToolRun Videogen(const std::string& args) {
    ToolRun run;
    // The shell splits this line, so callers put quotes round paths; 2>&1 brings error messages
    // into the same captured text.
    const std::string command = std::string(FROSTBOUND_TOOLS_DIR) + "/videogen " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code, so it has to be unpacked: on Linux, exit code
    // 1 arrives as 256.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    // Stops a case from passing or failing for the wrong reason once the source text has moved on.
    // The assertion returns from Replace only, before anything is written.
    ASSERT_NE(at, std::string::npos) << path << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Videogen, CommittedVideosAgreeWithTheirSources) {
    const ToolRun run = Videogen("--check --assets '" + ASSETS.string() + "'");
    EXPECT_EQ(run.status, 0) << run.out << "regenerate with: videogen (then commit assets/video)";
}

// A copy of what the videos are made from, changed one way at a time: the check names what no longer agrees.
TEST(Videogen, CheckNamesWhatNoLongerAgrees) {
    const fs::path root = fs::temp_directory_path() / ("frostbound-videogen-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"a caption", [](const fs::path& r) { Replace(r / "video/src/intro.json", "Winter would not end.", "Winter did not end."); },
         "video/intro.webm: its frames differ from src/intro.json"},
        {"the art", [](const fs::path& r) { Replace(r / "art/palette.txt", "#ff8a2a", "#ff8a2b"); }, "its frames differ"},
        {"the music", [](const fs::path& r) { Replace(r / "audio/src/intro.json", "\"bpm\": 90", "\"bpm\": 91"); },
         "video/intro.webm: its music differs from audio/src/intro.json"},
        {"the video file", [](const fs::path& r) { std::ofstream(r / "video/intro.webm", std::ios::app) << "x"; },
         "video/intro.webm: the file is not the one the manifest names"},
        {"a broken storyboard", [](const fs::path& r) { Replace(r / "video/src/intro.json", "\"fadeIn\": 1.0", "\"fadein\": 1.0"); },
         "intro.shots[0].fadein: unknown shot field"},
    };
    auto copy = [&] {
        fs::remove_all(root);
        for (const char* dir : {"art", "audio/src", "video"}) {
            fs::create_directories(root / dir);
            for (const auto& entry : fs::directory_iterator(ASSETS / dir))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), root / dir / entry.path().filename());
        }
        // The loop above skips subfolders, so the storyboards are copied here, after root/video
        // exists to hold them.
        fs::copy(ASSETS / "video/src", root / "video/src");
    };
    const std::string check = "--check --only intro --assets '" + root.string() + "'";
    for (const Case& c : cases) {
        copy();
        c.change(root);
        const ToolRun run = Videogen(check);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.what << ": that and nothing else: " << run.out;
    }
    fs::remove_all(root);
}
