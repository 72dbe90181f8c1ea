/*
 * Composes four sample scenes from finished atlases and saves each one enlarged. A scene function
 * makes a View, which owns a 320x180 picture and looks sprites up by atlas name and sprite name.
 * It then lays down background layers, tiles and figures, and Write saves the result as the last
 * step. Later calls paint over earlier ones, so the order of calls decides what stands in front. A
 * sprite that cannot be found is left out, and the rest of the scene is still drawn.
 */
#include "tools/artgen/LevelPreviews.h"

#include <map>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

class View {
public:
    explicit View(const std::vector<AtlasBuilder>& atlases) : atlases(atlases), image(320, 180) {}

    // The first atlas with a matching name settles the search, even if it lacks the sprite. Put
    // and Layer both test for null, so a missing name leaves a gap in the picture instead of
    // stopping the tool.
    const Image* Find(const std::string& atlas, const std::string& sprite) const {
        for (const AtlasBuilder& a : atlases)
            if (a.Name() == atlas) return a.Find(sprite);
        return nullptr;
    }
    /// Draws a sprite with its top left at (x, y).
    void Put(const std::string& atlas, const std::string& sprite, int x, int y) {
        if (const Image* i = Find(atlas, sprite)) image.Blit(*i, x, y);
    }
    /// A layer repeated across the view, its bottom at `bottom`, shifted left by `scroll`.
    void Layer(const std::string& atlas, const std::string& sprite, int bottom, int scroll) {
        const Image* i = Find(atlas, sprite);
        if (!i) return;
        // The minus binds before the %, so the remainder keeps the sign of -scroll, and taking off
        // one more width puts the first copy at or beyond the left edge for either sign. With a
        // 160-pixel layer and a scroll of 90, copies land at -250, -90, 70 and 230, which leaves
        // no gap across the 320 pixels.
        for (int x = -scroll % i->width() - i->width(); x < image.width(); x += i->width()) image.Blit(*i, x, bottom - i->height());
    }
    /// Tiles from rows of characters, one a 16-pixel cell, looked up in `ids` ('.' is empty).
    void Tiles(const std::string& atlas, const std::string& prefix, const std::vector<std::string>& rows, const std::map<char, int>& ids) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t col = 0; col < rows[r].size(); ++col) {
                // A character without an id draws nothing, so a mistyped letter shows up as a
                // hole, just like '.'.
                auto it = ids.find(rows[r][col]);
                if (it == ids.end()) continue;
                // The swap below picks cells where col + r is a multiple of 4, which makes
                // diagonals across the map. In row 9, column 3 gives 21 + 27 = 48, so a 'T' there
                // becomes tile 2 instead of 1. Ids 2 and 10 must therefore stay variants of 1 and
                // 9.
                int id = it->second;
                // Fills and tops alternate with their other variant so a row does not repeat one tile.
                if ((id == 9 || id == 1) && (col * 7 + r * 3) % 4 == 0) id += 1;
                Put(atlas, prefix + "_" + std::to_string(id), static_cast<int>(col) * 16, static_cast<int>(r) * 16);
            }
    }
    // At the default scale the 320x180 view becomes 960x540.
    void Write(const std::string& path, const Palette& palette, int scale = 3) const {
        AtlasBuilder::WriteScaled(image, path, palette, scale);
    }

private:
    // Held by reference, so the list must outlive the View.
    const std::vector<AtlasBuilder>& atlases;
    Image image;
};

// The roles every tileset keeps at the same ids; a look adds its own extras.
std::map<char, int> Roles(const std::map<char, int>& extras) {
    // Ids 2 and 10 have no character here because Tiles reaches them by itself, as the variants of
    // 'T' and '#'.
    std::map<char, int> ids{{'L', 0},  {'T', 1},  {'R', 3},  {'p', 4},  {'<', 5},  {'=', 6},  {'>', 7},  {'l', 8},
                            {'#', 9},  {'r', 11}, {'P', 12}, {'o', 13}, {'X', 14}, {'*', 15}, {'b', 16}, {'B', 17},
                            {'d', 18}, {'q', 19}, {'D', 20}, {'[', 21}, {'-', 22}, {']', 23}, {'^', 24}};
    // An extra that reuses a character from the table above replaces its id. The same letter can
    // differ between looks: 'w' is 30 in the cave and 29 in the dungeon.
    for (auto [ch, id] : extras) ids[ch] = id;
    return ids;
}

// Takes the point between the feet, which is assumed to lie at (24, 40) inside the sprite. Feet at
// (40, 144) put the sprite's corner at (16, 104). Ground tiles in row 9 start at y = 9 * 16 = 144,
// which is why the scenes pass that height.
void Knight(View& v, const std::string& sprite, int footX, int footY) { v.Put("knight", sprite, footX - 24, footY - 40); }

void Cave(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette) {
    View v(atlases);
    // Layers go from back to front, and the nearer ones get a larger scroll, so they are offset as
    // if the camera had moved.
    v.Layer("background_cave", "wall", 180, 0);
    v.Layer("background_cave", "far", 180, 40);
    v.Layer("background_cave", "near", 180, 90);
    // Twenty columns of 16 pixels fill the width of 320. Twelve rows make 192, so only the top 4
    // pixels of the last row are inside the view.
    v.Tiles("cave", "cave",
            {
                "####################",
                "BBBBBBBd.......bBBBB",
                "..svs...........s.v.",
                "....................",
                "................ww..",
                "..............<=>wW.",
                "........[-]......ww.",
                ".....................",
                "...c*m............u.",
                "LTTTTTTR...LTTTTTTTT",
                "#######r^^^l########",
                "#######DDDDD########",
            },
            Roles({{'v', 25}, {'s', 26}, {'c', 27}, {'m', 28}, {'u', 29}, {'w', 30}, {'W', 31}}));
    Knight(v, "idle_0", 40, 144);
    Knight(v, "run_2", 230, 144);
    v.Write(dir + "/scene_cave.png", palette);
}

void Dungeon(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette) {
    View v(atlases);
    v.Layer("background_dungeon", "wall", 180, 0);
    v.Layer("background_dungeon", "arches", 180, 30);
    v.Layer("background_dungeon", "chains", 180, 70);
    v.Tiles("dungeon", "dungeon",
            {
                "####################",
                "BBBBBBBBBBBd....bBBB",
                "..k..v.k...........k",
                "..K....K..wwh......K",
                "..........wWw.......",
                "..............<=>...",
                "....t.....[-]....t..",
                "....................",
                "...*..........X.....",
                "LTTTTTTR...LTTTTTTTT",
                "#######r^^^l########",
                "#######DDDDD########",
            },
            Roles({{'v', 25}, {'k', 26}, {'K', 27}, {'t', 28}, {'w', 29}, {'W', 30}, {'h', 31}}));
    Knight(v, "idle_0", 40, 144);
    Knight(v, "attack_2", 250, 144);
    v.Write(dir + "/scene_dungeon.png", palette);
}

void Heights(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette) {
    View v(atlases);
    v.Layer("background_dusk", "sky", 180, 0);
    // The bottoms differ here: the peaks end 30 pixels above the view's lower edge, while the
    // crags reach 2 pixels below it and lose those rows.
    v.Layer("background_dusk", "peaks", 150, 60);
    v.Layer("background_dusk", "clouds", 160, 20);
    v.Layer("background_dusk", "crags", 182, 100);
    v.Tiles("glacier", "glacier",
            {
                "....................",
                "..............LTTR..",
                "..............bBBd..",
                "...............f.i..",
                "......<=>...........",
                "....................",
                "................<>..",
                "..[-]......LTR......",
                "....s.....*l#r......",
                "LTTTTTTR...l#r.LTTTT",
                "#######r^^^l#r^l####",
                "#######DDDDD#DDD####",
            },
            Roles({{'i', 25}, {'f', 26}, {'s', 27}, {'w', 28}}));
    // Drawn after the tiles and before the knight, so the snow falls in front of the ground but
    // behind the figure.
    v.Layer("background_dusk", "snowfall", 180, 0);
    Knight(v, "idle_0", 40, 144);
    Knight(v, "jump_1", 120, 70);
    v.Write(dir + "/scene_dusk.png", palette);
}

// The pick-ups close up over the winter ground: each idle loop and pick-up burst frame by frame, and
// the HUD icons at the HUD's four pixels per art pixel beside counters.
void Items(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette) {
    View v(atlases);
    v.Layer("background", "sky", 180, 0);
    // The nine empty rows only push the ground down to row 9, at the same height as in the other
    // scenes.
    v.Tiles("tiles", "snow", {"", "", "", "", "", "", "", "", "", "LTTTTTTTTTTTTTTTTTTR", "####################", "####################"},
            Roles({}));
    // Lays the frames of one loop side by side from x = 8. The counts passed in are fixed here, so
    // frames added to an atlas later do not appear until these numbers change.
    auto row = [&](const std::string& name, int frames, int y, int step) {
        for (int i = 0; i < frames; ++i) v.Put("items", name + "_" + std::to_string(i), 8 + i * step, y);
    };
    row("coin", 6, 6, 16);
    row("diamond", 8, 24, 18);
    row("healthpotion", 4, 44, 16);
    // The row helper starts at x = 8, so the second potion needs its own loop. The first one's
    // four frames end before x = 80 if they are no wider than the step of 16.
    for (int i = 0; i < 4; ++i) v.Put("items", "manapotion_" + std::to_string(i), 80 + i * 16, 44);
    row("coin_pickup", 4, 64, 22);
    row("diamond_pickup", 4, 88, 22);
    for (int i = 0; i < 4; ++i) v.Put("items", "healthpotion_pickup_" + std::to_string(i), 100 + i * 22, 64);
    for (int i = 0; i < 4; ++i) v.Put("items", "manapotion_pickup_" + std::to_string(i), 100 + i * 22, 88);
    v.Put("items", "hud_coin", 200, 8);
    v.Put("items", "hud_diamond", 200, 20);
    v.Put("items", "coin_0", 160, 132), v.Put("items", "diamond_0", 176, 130), v.Put("items", "healthpotion_0", 196, 128);
    v.Put("items", "manapotion_0", 212, 128);
    Knight(v, "idle_0", 130, 144);
    v.Write(dir + "/scene_items.png", palette, 4);  // 1280x720: the HUD's own reference size
}

}  // namespace

// Each scene builds its own View and writes its own file name, so the order of these calls does
// not affect the pictures.
void WriteLevelPreviews(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette) {
    Cave(atlases, dir, palette);
    Dungeon(atlases, dir, palette);
    Heights(atlases, dir, palette);
    Items(atlases, dir, palette);
}

}  // namespace artgen
