/*
 * Draws a fixture level to a PNG with app::DrawLevelOverview, reads the file back and samples
 * single pixels where markers, ground and sky should be. The sizes in the returned result are
 * checked against the image itself. The second test covers the choice of tile size and the
 * failures, which come back as text in the result's error.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/common/LevelOverview.h"
#include "app/common/OverviewImage.h"
#include "tests/support/TestEngine.h"

namespace {

// Holds a decoded image for sampling and owns its surface, so it shouldn't be copied. The surface
// stays null when the file can't be loaded; check it before calling At.
struct Png {
    SDL_Surface* surface = nullptr;
    explicit Png(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which At
            // depends on.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(surface); }
    app::Rgb At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width × 4. Nothing checks x and y, so
        // they must lie inside the image.
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

// The process id keeps test processes running at the same time from writing the same file.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".png")).string();
}

bool Same(app::Rgb a, const app::MarkerStyle& s) { return a.r == s.r && a.g == s.g && a.b == s.b; }

}  // namespace

// Outpost: a 24×14 map under a global light of zero (pitch dark in the game), its spawn at (2, 2).
TEST(LevelOverview, DrawsTheWholeMapLitWithMarkersAndALegend) {
    const std::string file = TempPng("frostbound_overview_");
    app::OverviewOptions options{testing_support::FixtureAssets(), "Outpost", file};
    const app::OverviewResult result = app::DrawLevelOverview(options);
    ASSERT_EQ(result.error, "");
    Png png(file);
    ASSERT_TRUE(png.surface) << IMG_GetError();
    EXPECT_EQ(result.tilePixels, 8);
    EXPECT_EQ(png.surface->w, 24 * 8);
    EXPECT_EQ(result.mapHeight, 14 * 8);
    EXPECT_GT(png.surface->h, result.mapHeight) << "the legend goes below the map";
    EXPECT_EQ(png.surface->h, result.height);

    const app::MarkerStyle& spawn = app::StyleOf(app::MarkerKind::SPAWN);
    // World y points up and image y down, so a row is 14 minus the world y. The spawn at (2, 2)
    // lands on pixel (16, 96), the diamond at (5, 4) on (40, 80) and the exit at (19, 7) on (152,
    // 56).
    EXPECT_TRUE(Same(png.At(2 * 8, (14 - 2) * 8), spawn)) << "the spawn's marker sits on the spawn";
    EXPECT_TRUE(Same(png.At(5 * 8, (14 - 4) * 8), app::StyleOf(app::MarkerKind::DIAMOND)));
    EXPECT_TRUE(Same(png.At(19 * 8, (14 - 7) * 8), app::StyleOf(app::MarkerKind::EXIT)));
    // Ground far from any marker: drawn, and not left black by the level's darkness.
    const app::Rgb ground = png.At(22 * 8 + 4, 13 * 8 + 4);
    // The three channels add up to at most 765, so 90 only rules out a nearly black pixel.
    EXPECT_GT(ground.r + ground.g + ground.b, 90);
    const app::Rgb sky = png.At(22 * 8 + 4, 2 * 8);
    EXPECT_FALSE(sky.r == ground.r && sky.g == ground.g && sky.b == ground.b) << "the sky is not drawn as ground";
    std::remove(file.c_str());
}

TEST(LevelOverview, NarrowsTheTilesOfAWideMapAndReportsWhatItCannotDraw) {
    // 208 tiles at 8 pixels make 1,664, within the limit of 4,096. 1,000 tiles would need 8,000,
    // so they shrink to 4,096 / 1,000 = 4 whole pixels. For 9,000 the division gives 0, which is
    // raised to 1 even though the image is then wider than the limit.
    EXPECT_EQ(app::OverviewTilePixels(208, 8, 4096), 8);
    EXPECT_EQ(app::OverviewTilePixels(1000, 8, 4096), 4);
    EXPECT_EQ(app::OverviewTilePixels(9000, 8, 4096), 1) << "never below one pixel a tile";

    app::OverviewOptions missing{testing_support::FixtureAssets(), "NoSuchScene", TempPng("frostbound_none_")};
    EXPECT_NE(app::DrawLevelOverview(missing).error, "");
    app::OverviewOptions noMap{testing_support::FixtureAssets(), "Hall", TempPng("frostbound_hall_")};
    EXPECT_NE(app::DrawLevelOverview(noMap).error.find("no tile map"), std::string::npos);
    // The level itself can be drawn here; the missing folder makes only the writing fail.
    app::OverviewOptions unwritable{testing_support::FixtureAssets(), "Outpost", "/nonexistent-folder/Outpost.png"};
    EXPECT_NE(app::DrawLevelOverview(unwritable).error, "");
}
