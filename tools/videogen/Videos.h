// Videos: every storyboard under <assets>/video/src/, rendered and scored, either encoded into
// <assets>/video/ with a manifest of what went in, or checked against that manifest.
#pragma once

#include <string>
#include <vector>

namespace videogen {

struct Options {
    std::string assets;   // the asset folder (art, audio and video beneath it)
    std::string only;     // one storyboard's name, or empty for all
    std::string preview;  // a folder for PNG frames to look at, or empty
    int every = 30;       // frames between two preview frames
};

/// Encodes the videos and rewrites the manifest; returns lines describing what was written.
/// Throws std::runtime_error naming the source at fault, or when ffmpeg fails.
std::vector<std::string> Generate(const Options& options);

/// Renders the videos again without encoding; returns one line per disagreement with the manifest
/// or the committed files (none when everything agrees).
std::vector<std::string> Check(const Options& options);

}  // namespace videogen
