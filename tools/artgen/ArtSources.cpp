#include "tools/artgen/ArtSources.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/KnightArt.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

nlohmann::ordered_json ReadSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read");
    try {
        return nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace

std::vector<std::string> GenerateAtlases(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir) {
    const Palette palette = Palette::Load(sourceDir + "/palette.txt");
    std::filesystem::create_directories(outDir);
    if (!previewDir.empty()) std::filesystem::create_directories(previewDir);
    std::vector<std::string> written;
    auto finish = [&](const AtlasBuilder& atlas) {
        for (auto& f : atlas.Write(outDir, palette)) written.push_back(f);
        if (!previewDir.empty()) atlas.WritePreview(previewDir, palette, 4);
    };
    auto guarded = [&](const std::string& file, auto draw) {
        try {
            draw(ReadSource(sourceDir + "/" + file));
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": " + e.what());
        }
    };

    guarded("knight.json", [&](const nlohmann::ordered_json& src) {
        AtlasBuilder atlas("knight");
        DrawKnight(src, palette, atlas);
        finish(atlas);
    });
    return written;
}

}  // namespace artgen
