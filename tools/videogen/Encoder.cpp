#include "tools/videogen/Encoder.h"

#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>

namespace videogen {

namespace {

std::string Quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

Encoder::Encoder(std::string out, const EncodeSettings& s, int pass) : output(std::move(out)), partial(output + ".part"), pass(pass) {
    const std::string input = "-f rawvideo -pix_fmt rgba -s " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                              " -framerate " + std::to_string(s.fps) + " -i -";
    // Nearest-neighbour scaling keeps every art pixel a sharp square, and with 4:2:0 chroma at twice
    // the size each art pixel keeps its own colour. Two passes at a set rate spend the bits where the
    // camera moves; one thread keeps the bytes the same from run to run.
    const std::string video = "-vf scale=" + std::to_string(s.width * s.scale) + ":" + std::to_string(s.height * s.scale) +
                              ":flags=neighbor,format=yuv420p -c:v libvpx-vp9 -b:v 180k -g 240 -threads 1 -passlogfile " +
                              Quoted(s.passLog) + " -pass " + std::to_string(pass);
    std::string command = "ffmpeg -hide_banner -loglevel error -y " + input;
    if (pass == 1) {
        command += " " + video + " -cpu-used 4 -an -f null -";
    } else {
        // No encoder tags, so the file says nothing of the machine that made it.
        command += " -i " + Quoted(s.wav) + " -map 0:v -map 1:a " + video +
                   " -cpu-used 1 -auto-alt-ref 1 -lag-in-frames 25 -c:a libopus -b:a 40k"
                   " -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -f webm " + Quoted(partial);
    }
    pipe = popen(command.c_str(), "w");
    if (!pipe) throw std::runtime_error("cannot start ffmpeg");
}

Encoder::~Encoder() {
    if (pipe) pclose(pipe);
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
}

void Encoder::Add(const std::vector<std::uint8_t>& rgba) {
    if (std::fwrite(rgba.data(), 1, rgba.size(), pipe) != rgba.size()) throw std::runtime_error("ffmpeg stopped taking frames for " + output);
}

void Encoder::Finish() {
    const int status = pclose(pipe);
    pipe = nullptr;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ffmpeg could not encode " + output + " (pass " + std::to_string(pass) + "; is ffmpeg installed?)");
    if (pass == 2) std::filesystem::rename(partial, output);
}

}  // namespace videogen
