/*
 * Renders storyboards to frames and digests, then either encodes them and records the digests in a
 * manifest, or compares the digests with that manifest. Generate and Check share Storyboards,
 * Music and Render, which is what makes their digests comparable; Generate passes Render a
 * callback that feeds the encoder, and Check passes none. Generate reads the manifest at the start
 * and writes it after the last video, so an exception on the way leaves the old one on disk.
 */
#include "tools/videogen/Videos.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/PngWriter.h"
#include "tools/videogen/Encoder.h"
#include "tools/videogen/FrameRenderer.h"
#include "tools/videogen/Hash.h"
#include "tools/videogen/Soundtrack.h"
#include "tools/videogen/SpriteLibrary.h"
#include "tools/videogen/Storyboard.h"

namespace videogen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The outcome of one rendering: the frame count and hex digests of the pictures and the sound, not
// the data itself.
struct Rendered {
    int frames = 0;
    std::string pictures, sound;
};

// Lists the storyboards to work on, sorted because a directory is listed in no fixed order. The
// filter looks at the file's stem before reading it, so a broken storyboard that was not asked for
// does not stop the run. A missing folder ends in the same error as an empty one.
std::vector<Storyboard> Storyboards(const Options& o) {
    const fs::path src = fs::path(o.assets) / "video" / "src";
    std::vector<fs::path> files;
    if (fs::is_directory(src))
        for (const auto& entry : fs::directory_iterator(src))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Storyboard> boards;
    for (const fs::path& f : files)
        if (o.only.empty() || f.stem() == o.only) boards.push_back(ReadStoryboard(f.string()));
    if (boards.empty()) throw std::runtime_error("no storyboard" + (o.only.empty() ? "" : " named '" + o.only + "'") + " in " + src.string());
    return boards;
}

std::vector<std::uint8_t> Music(const Storyboard& board, const Options& o) {
    // The length comes from the rounded frame count, not from Duration(), so that sound and
    // pictures end together: 2.52 s at 30 fps is 76 frames, and the music lasts 76 / 30 = 2.533 s.
    return Soundtrack((fs::path(o.assets) / "audio" / "src").string(), board.music, static_cast<float>(board.FrameCount()) / static_cast<float>(board.fps));
}

// Every frame goes through `each` in order; the digests say what the picture and the sound were.
Rendered Render(const Storyboard& board, const SpriteLibrary& sprites, const std::vector<std::uint8_t>& wav,
                const std::function<void(int, const std::vector<std::uint8_t>&)>& each) {
    Rendered r;
    Hash sound;
    sound.Add(wav);
    r.sound = sound.Hex();
    FrameRenderer renderer(board, sprites);
    Hash pictures;
    // One buffer serves all frames, so a callback must copy whatever it wants to keep.
    std::vector<std::uint8_t> rgba;
    r.frames = board.FrameCount();
    for (int i = 0; i < r.frames; ++i) {
        renderer.Render(i, rgba);
        // The digest covers the raw pixels, before any scaling or encoding, so Check can compare
        // pictures without running ffmpeg.
        pictures.Add(rgba);
        if (each) each(i, rgba);
    }
    r.pictures = pictures.Hex();
    return r;
}

void WritePreview(const Options& o, const Storyboard& board, int index, const std::vector<std::uint8_t>& rgba) {
    // Twice the size, as the video shows it.
    std::vector<std::uint8_t> big(rgba.size() * 4);
    // Halving the target coordinates repeats each source pixel in a 2 by 2 block: pixel (3, 1)
    // fills columns 6 and 7 of rows 2 and 3. The factor 4 is the bytes of one RGBA pixel.
    for (int y = 0; y < HEIGHT * 2; ++y)
        for (int x = 0; x < WIDTH * 2; ++x)
            std::copy_n(&rgba[(static_cast<size_t>(y / 2) * WIDTH + x / 2) * 4], 4, &big[(static_cast<size_t>(y) * WIDTH * 2 + x) * 4]);
    const std::vector<std::uint8_t> png = artgen::EncodePng(WIDTH * 2, HEIGHT * 2, big);
    char name[64];
    // Zero padding keeps the files in frame order when sorted by name, as in intro_0030.png.
    std::snprintf(name, sizeof name, "%s_%04d.png", board.name.c_str(), index);
    std::ofstream((fs::path(o.preview) / name).string(), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

fs::path ManifestPath(const Options& o) { return fs::path(o.assets) / "video" / "manifest.json"; }

Json ReadManifest(const Options& o) {
    std::ifstream in(ManifestPath(o));
    // Without a manifest, Generate starts a new one and Check reports each video as not listed. A
    // manifest that exists but does not parse is an error.
    if (!in) return Json::object();
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(ManifestPath(o).string() + ": " + e.what());
    }
}

}  // namespace

std::vector<std::string> Generate(const Options& o) {
    const SpriteLibrary sprites((fs::path(o.assets) / "art").string());
    if (!o.preview.empty()) fs::create_directories(o.preview);
    // Starting from the old manifest keeps the entries of videos that `only` leaves out of this
    // run.
    Json manifest = ReadManifest(o);
    std::vector<std::string> lines;
    for (const Storyboard& board : Storyboards(o)) {
        const fs::path out = fs::path(o.assets) / "video" / board.output;
        // The process id keeps two runs at the same time from sharing scratch files.
        const std::string scratch = (fs::temp_directory_path() / ("videogen-" + std::to_string(::getpid()) + "-" + board.name)).string();
        EncodeSettings settings{WIDTH, HEIGHT, board.fps, board.scale, scratch + ".wav", scratch + "-pass"};
        // The sound is written first so ffmpeg can read it while the frames stream in.
        const std::vector<std::uint8_t> wav = Music(board, o);
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the encoder starts.
        std::ofstream(settings.wav, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        auto cleanUp = [&] {
            std::error_code ignored;
            // The error_code form of remove does not throw, so a file that was never made cannot
            // hide the error being reported. ffmpeg adds "-0.log" to the pass log's prefix.
            for (const std::string& f : {settings.wav, settings.passLog + "-0.log"}) fs::remove(f, ignored);
        };
        Rendered r;
        try {
            // Each pass renders the video from its first frame, so none are held in between: at
            // 320 * 180 * 4 = 230400 bytes a frame, a minute at 30 fps would take about 415 MB.
            for (int pass = 1; pass <= 2; ++pass) {
                Encoder encoder(out.string(), settings, pass);
                r = Render(board, sprites, wav, [&](int i, const std::vector<std::uint8_t>& rgba) {
                    encoder.Add(rgba);
                    // Previews are written in the second pass so that each is made once. The max
                    // avoids a division by zero when `every` is 0; with 30, frames 0, 30, 60 and
                    // so on are written.
                    if (pass == 2 && !o.preview.empty() && i % std::max(1, o.every) == 0) WritePreview(o, board, i, rgba);
                });
                encoder.Finish();
            }
        } catch (...) {
            cleanUp();
            throw;
        }
        cleanUp();
        Json entry;
        entry["source"] = "src/" + board.name + ".json";
        entry["music"] = "audio/src/" + board.music + ".json";
        entry["frames"] = r.frames;
        entry["fps"] = board.fps;
        entry["pictures"] = r.pictures;
        entry["sound"] = r.sound;
        entry["file"] = board.output;
        // Hash and size are read from disk, so this must come after the second pass has finished.
        entry["fileHash"] = HashFile(out.string());
        entry["bytes"] = fs::file_size(out);
        manifest[board.name] = entry;
        // The length is cut to five characters, so 2.533333 is shown as 2.533.
        lines.push_back("wrote video/" + board.output + ": " + std::to_string(r.frames) + " frames, " +
                        std::to_string(static_cast<double>(r.frames) / board.fps).substr(0, 5) + " s, " + std::to_string(fs::file_size(out) / 1024) + " KiB");
    }
    std::ofstream(ManifestPath(o)) << manifest.dump(2) << "\n";
    return lines;
}

std::vector<std::string> Check(const Options& o) {
    const SpriteLibrary sprites((fs::path(o.assets) / "art").string());
    const Json manifest = ReadManifest(o);
    std::vector<std::string> problems;
    std::vector<std::string> names;
    for (const Storyboard& board : Storyboards(o)) {
        names.push_back(board.name);
        const std::string what = "video/" + board.output;
        if (!manifest.contains(board.name)) {
            problems.push_back(what + ": not in video/manifest.json (run videogen)");
            continue;
        }
        const Json& entry = manifest[board.name];
        const Rendered r = Render(board, sprites, Music(board, o), nullptr);
        // A missing frame count reads as -1, which no rendering gives, so it is reported as a
        // difference. The three tests are separate, and one video can yield three lines.
        if (entry.value("frames", -1) != r.frames || entry.value("pictures", "") != r.pictures)
            problems.push_back(what + ": its frames differ from src/" + board.name + ".json and the art (run videogen)");
        if (entry.value("sound", "") != r.sound)
            problems.push_back(what + ": its music differs from audio/src/" + board.music + ".json (run videogen)");
        if (entry.value("file", "") != board.output || entry.value("fileHash", "") != HashFile((fs::path(o.assets) / "video" / board.output).string()))
            problems.push_back(what + ": the file is not the one the manifest names (run videogen)");
    }
    // With `only` set, `names` holds just the chosen video, and all other entries would wrongly
    // look orphaned.
    if (o.only.empty())
        for (const auto& [name, entry] : manifest.items())
            if (std::find(names.begin(), names.end(), name) == names.end())
                problems.push_back("video/manifest.json: '" + name + "' has no storyboard in video/src/");
    return problems;
}

}  // namespace videogen
