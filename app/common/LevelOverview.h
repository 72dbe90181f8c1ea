// LevelOverview: one picture of a whole level for its designers. The scene is loaded in a headless
// engine and drawn by the game's own renderer, a screen at a time with the camera stepped across
// the map, fully lit; the picture is scaled down to a few pixels a tile, the spawn, exit, diamonds,
// enemies and other landmarks are marked on it, and a legend band goes underneath.
#pragma once

#include <string>
#include <vector>

#include "app/common/LevelMapArea.h"
#include "app/common/LevelMarkers.h"

namespace app {

struct OverviewOptions {
    std::string assetRoot;
    std::string scene;
    /// Where the PNG goes.
    std::string file;
    /// Pixels a tile; fewer when the map would be wider than `maxWidth`.
    int tilePixels = 8;
    int maxWidth = 4096;
};

struct OverviewResult {
    /// Empty when the picture was written.
    std::string error;
    LevelMapArea area;
    std::vector<LevelMarker> markers;
    /// Pixels a tile in the picture, and the picture's size (the map on top, the legend below).
    int tilePixels = 0;
    int width = 0, height = 0;
    int mapHeight = 0;

    /// The picture's pixel for a world point.
    int PixelX(float worldX) const;
    int PixelY(float worldY) const;
};

OverviewResult DrawLevelOverview(const OverviewOptions& options);

/// Pixels a tile for a map `widthInTiles` wide: `wanted`, or less so the picture fits `maxWidth` (at least 1).
int OverviewTilePixels(int widthInTiles, int wanted, int maxWidth);

}  // namespace app
