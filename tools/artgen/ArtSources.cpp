/*
 * Turns the palette and the JSON art sources into atlases, previews and icons. GenerateAtlases
 * loads the palette once, then takes each source through the same path: guarded reads it, a draw
 * function fills an AtlasBuilder, and finish writes the files and keeps a copy of the builder. The
 * scene and level previews come last because they are given all the kept builders. GenerateIcons
 * runs on its own and shares just the palette format and ReadSource. An exception ends the run,
 * leaving files already written where they are.
 */
#include "tools/artgen/ArtSources.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/BirdArt.h"
#include "tools/artgen/CaveBackgroundArt.h"
#include "tools/artgen/CaveTileArt.h"
#include "tools/artgen/CollectibleArt.h"
#include "tools/artgen/CreatureArt.h"
#include "tools/artgen/DungeonBackgroundArt.h"
#include "tools/artgen/DungeonTileArt.h"
#include "tools/artgen/DuskBackgroundArt.h"
#include "tools/artgen/EffectArt.h"
#include "tools/artgen/FireArt.h"
#include "tools/artgen/GlacierTileArt.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/KnightArt.h"
#include "tools/artgen/LevelPreviews.h"
#include "tools/artgen/MechanismArt.h"
#include "tools/artgen/MissileArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PropArt.h"
#include "tools/artgen/ShopArt.h"
#include "tools/artgen/SkeletonArt.h"
#include "tools/artgen/SpiderArt.h"
#include "tools/artgen/TileArt.h"
#include "tools/artgen/TrapArt.h"
#include "tools/artgen/UiArt.h"

namespace artgen {

nlohmann::ordered_json ReadSource(const std::string& path) {
    std::ifstream in(path);
    // Thrown ahead of the try block, so the path is not put in front of this message a second
    // time.
    if (!in) throw std::runtime_error(path + ": cannot read");
    try {
        return nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

namespace {

// One 320x180 view of everything together, the way the game layers it, to judge the art as a whole.
void WriteScenePreview(const std::vector<AtlasBuilder>& atlases, const std::string& path, const Palette& palette) {
    // Searches the atlases in the order they were built, and the first match wins. The knight is
    // built first, so a name such as idle_0 comes from it even if a later atlas uses the same
    // name. The pointer refers into the atlases and lasts as long as they do.
    auto find = [&](const std::string& sprite) -> const Image* {
        for (const auto& a : atlases)
            if (const Image* i = a.Find(sprite)) return i;
        return nullptr;
    };
    Image view(320, 180);
    auto put = [&](const std::string& sprite, int x, int y) {
        // A sprite no atlas has is left out, so the preview is still written without it.
        if (const Image* i = find(sprite)) view.Blit(*i, x, y);
    };
    put("sky", 0, 0);
    // Two copies 320 pixels apart, from -40 and 280, cover the view when the strip is 320 wide.
    // Subtracting the height puts the bottom edge at y 150 however tall the art is.
    if (const Image* m = find("mountains")) view.Blit(*m, -40, 150 - m->height()), view.Blit(*m, 280, 150 - m->height());
    if (const Image* p = find("pines")) view.Blit(*p, -100, 165 - p->height()), view.Blit(*p, 220, 165 - p->height());
    // Twenty 16-pixel columns fill the 320-pixel view. Columns 0 to 12 have their surface at y
    // 148, and columns 13 to 19 stand one tile higher, at 132.
    for (int x = 0; x < 20; ++x) {
        const bool step = x >= 13;
        const int top = step ? 132 : 148;
        // Columns 0 and 13 begin a stretch of ground and 12 and 19 end it, so they take the edge
        // tiles. Between them each third column (3, 6, 9, 15, 18) gets snow_2 to break up the row
        // of snow_1.
        put(x == 0 ? "snow_0" : x == 12 ? "snow_3" : x == 13 ? "snow_0" : x == 19 ? "snow_3" : (x % 3 ? "snow_1" : "snow_2"), x * 16, top);
        // Fills from below the surface to the bottom of the view. The sum of column and row
        // scatters snow_10 diagonally: at y 164 the row is 10, so column 2 gives 12, which divides
        // by 4 and takes it.
        for (int y = top + 16; y < 180; y += 16) put(x == 0 || x == 13 ? "snow_8" : x == 12 || x == 19 ? "snow_11" : (x + y / 16) % 4 ? "snow_9" : "snow_10", x * 16, y);
    }
    put("snow_5", 96, 100), put("snow_6", 112, 100), put("snow_7", 128, 100);
    put("snow_15", 48, 132);
    // The amounts subtracted choose which point of the sprite lands on the spot: here pixel (24,
    // 40) goes to (40, 148), on the lower ground. The attack uses 132, the raised ground, and the
    // jump 96, in the air.
    put("idle_0", 40 - 24, 148 - 40);
    put("run_2", 150 - 24, 148 - 40);
    put("attack_2", 230 - 24, 132 - 40);
    put("jump_1", 120 - 24, 96 - 40);
    put("doublejump_2", 120 - 16, 96 - 8);
    put("swing_2", 250 - 20, 120 - 20);
    AtlasBuilder::WriteScaled(view, path, palette, 3);
}

}  // namespace

std::vector<std::string> GenerateAtlases(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir) {
    const Palette palette = Palette::Load(sourceDir + "/palette.txt");
    std::filesystem::create_directories(outDir);
    if (!previewDir.empty()) std::filesystem::create_directories(previewDir);
    std::vector<std::string> written;
    std::vector<AtlasBuilder> built;
    // Keeps a copy of the builder for the previews, since the caller's own goes out of scope.
    // Scaled previews are written too but are not in the returned list, which holds what Write
    // reports.
    auto finish = [&](const AtlasBuilder& atlas) {
        built.push_back(atlas);
        for (auto& f : atlas.Write(outDir, palette)) written.push_back(f);
        if (!previewDir.empty()) atlas.WritePreview(previewDir, palette, 4);
    };
    // Drawing, packing and writing all happen inside this try block along with the reading, so an
    // error in any of these steps carries the name of the source it came from.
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
    guarded("tiles.json", [&](const nlohmann::ordered_json& src) {
        AtlasBuilder atlas("tiles");
        DrawTiles(src, palette, atlas);
        finish(atlas);
    });
    guarded("background.json", [&](const nlohmann::ordered_json& src) {
        AtlasBuilder atlas("background");
        DrawBackground(src, palette, atlas);
        finish(atlas);
    });
    guarded("effects.json", [&](const nlohmann::ordered_json& src) {
        AtlasBuilder atlas("effects");
        DrawEffects(src, palette, atlas);
        finish(atlas);
    });
    // The other levels' looks, the pick-ups and the enemies: each source is drawn into the atlas of its name.
    using Draw = void (*)(const nlohmann::ordered_json&, const Palette&, AtlasBuilder&);
    // One name gives both the source file and the atlas. The order of the rows is also the order
    // of the returned paths and of the kept builders, which decides whose sprite is found first
    // when names repeat.
    const std::pair<const char*, Draw> looks[] = {
        {"glacier", DrawGlacierTiles}, {"background_dusk", DrawDuskBackground}, {"cave", DrawCaveTiles},
        {"background_cave", DrawCaveBackground}, {"dungeon", DrawDungeonTiles}, {"background_dungeon", DrawDungeonBackground},
        {"items", DrawCollectibles}, {"ui", DrawUi}, {"props", DrawProps}, {"mechanisms", DrawMechanisms}, {"missiles", DrawMissiles},
        {"creatures", DrawCreatures}, {"skeleton", DrawSkeletons}, {"spider", DrawSpider}, {"shop", DrawShop}, {"traps", DrawTraps},
        {"birds", DrawBirds},
        {"fire", DrawFire},
    };
    for (const auto& [name, draw] : looks)
        guarded(std::string(name) + ".json", [&](const nlohmann::ordered_json& src) {
            AtlasBuilder atlas(name);
            draw(src, palette, atlas);
            finish(atlas);
        });
    // The boss is drawn from the skeletons' source, on their rig and cycles, into an atlas of its own.
    guarded("skeleton.json", [&](const nlohmann::ordered_json& src) {
        // The atlas name is all that differs from the skeleton entry in the table above; source,
        // palette and draw function are the same.
        AtlasBuilder atlas("boss");
        DrawSkeletons(src, palette, atlas);
        finish(atlas);
    });
    if (!previewDir.empty()) WriteScenePreview(built, previewDir + "/scene.png", palette);
    if (!previewDir.empty()) WriteLevelPreviews(built, previewDir, palette);
    return written;
}

std::vector<std::string> GenerateIcons(const std::string& sourceDir, const std::string& outDir) {
    // Loaded outside the try block, so a palette error is not reported as a fault in icon.json.
    const Palette palette = Palette::Load(sourceDir + "/palette.txt");
    std::filesystem::create_directories(outDir);
    try {
        return WriteIcons(ReadSource(sourceDir + "/icon.json"), palette, outDir);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("icon.json: ") + e.what());
    }
}

}  // namespace artgen
