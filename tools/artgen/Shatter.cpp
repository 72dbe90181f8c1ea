#include "tools/artgen/Shatter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

ShatterFlight ShatterFlight::From(const nlohmann::ordered_json& j) {
    ShatterFlight f;
    f.pieces = j.value("pieces", f.pieces);
    f.spread = j.value("spread", f.spread);
    f.lift = j.value("lift", f.lift);
    f.gravity = j.value("gravity", f.gravity);
    f.drift = j.value("drift", f.drift);
    f.floor = j.value("floor", f.floor);
    f.seed = j.value("seed", f.seed);
    return f;
}

namespace {

struct Piece {
    std::vector<int> pixels;  // indices into the whole image
    float cx = 0, cy = 0;
    int bottom = 0;
    float rank = 0;  // which pieces stay longest: the big ones, then by chance
};

}  // namespace

Image Shatter(const Image& whole, int x, int y, int width, int height, float t, float keep, const ShatterFlight& flight) {
    const int w = whole.width(), h = whole.height();
    // Seeds on a jittered grid over the drawing; each pixel belongs to the nearest, so the cuts
    // run jagged and every piece holds together.
    const int count = std::max(1, flight.pieces);
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<float>(count) * w / std::max(h, 1)))));
    const int rows = (count + columns - 1) / columns;
    std::vector<std::pair<float, float>> seeds;
    for (int i = 0; i < count; ++i) {
        const float gx = (static_cast<float>(i % columns) + 0.2f + 0.6f * Noise(i, 3, flight.seed)) / static_cast<float>(columns);
        const float gy = (static_cast<float>(i / columns) + 0.2f + 0.6f * Noise(i, 4, flight.seed)) / static_cast<float>(rows);
        seeds.emplace_back(gx * static_cast<float>(w), gy * static_cast<float>(h));
    }
    std::vector<Piece> pieces(seeds.size());
    float midX = 0, midY = 0;
    int drawn = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            if (!whole.At(px, py)) continue;
            size_t best = 0;
            float bestD = 1e9f;
            for (size_t s = 0; s < seeds.size(); ++s) {
                // A little noise on the distance makes the cracks wander instead of running straight.
                const float d = std::hypot(static_cast<float>(px) - seeds[s].first, static_cast<float>(py) - seeds[s].second) +
                                1.5f * Noise(px, py, flight.seed + static_cast<std::uint32_t>(s));
                if (d < bestD) bestD = d, best = s;
            }
            Piece& p = pieces[best];
            p.pixels.push_back(py * w + px);
            p.cx += static_cast<float>(px), p.cy += static_cast<float>(py);
            p.bottom = std::max(p.bottom, py);
            midX += static_cast<float>(px), midY += static_cast<float>(py);
            ++drawn;
        }
    if (drawn == 0) return Image(width, height);
    midX /= static_cast<float>(drawn), midY /= static_cast<float>(drawn);
    std::erase_if(pieces, [](const Piece& p) { return p.pixels.empty(); });
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        p.cx /= static_cast<float>(p.pixels.size()), p.cy /= static_cast<float>(p.pixels.size());
        p.rank = static_cast<float>(p.pixels.size()) * (0.5f + Noise(static_cast<int>(i), 9, flight.seed));
    }
    std::vector<size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].rank > pieces[b].rank; });
    const size_t kept = static_cast<size_t>(std::ceil(std::clamp(keep, 0.0f, 1.0f) * static_cast<float>(pieces.size())));

    Image out(width, height);
    for (size_t k = 0; k < kept; ++k) {
        const size_t i = order[k];
        const Piece& p = pieces[i];
        // Out from the middle, sideways by how far off-centre the piece sat, upwards the more the higher it was.
        const float away = (p.cx - midX) / std::max(static_cast<float>(w) / 2, 1.0f);
        const float high = (midY - p.cy) / std::max(static_cast<float>(h) / 2, 1.0f);
        const float chance = Noise(static_cast<int>(i), 7, flight.seed);
        const float vx = flight.drift + flight.spread * (away + (chance - 0.5f) * 0.6f);
        const float vy = -flight.lift * (0.5f + 0.5f * std::max(high, -0.5f) + 0.4f * Noise(static_cast<int>(i), 8, flight.seed));
        float dx = vx * t, dy = vy * t + 0.5f * flight.gravity * t * t;
        const float lowest = static_cast<float>(height - 1 - (y + p.bottom));  // the fall that brings it to the floor
        if (flight.floor && dy > lowest && flight.gravity > 0) {
            // It landed: find when, and let it slide on only a little after that.
            const float a = 0.5f * flight.gravity, disc = vy * vy + 4 * a * lowest;
            const float landed = (-vy + std::sqrt(std::max(disc, 0.0f))) / (2 * a);
            dx = vx * (landed + (t - landed) * 0.15f);
            dy = lowest;
        }
        int ox = static_cast<int>(std::lround(dx));
        const int oy = static_cast<int>(std::lround(dy));
        // The canvas's sides stop a piece, so none is cut off at the frame's edge.
        int minX = w, maxX = 0;
        for (int index : p.pixels) minX = std::min(minX, index % w), maxX = std::max(maxX, index % w);
        ox = std::clamp(ox, 1 - (x + minX), width - 2 - (x + maxX));
        for (int index : p.pixels) {
            const int px = index % w, py = index / w;
            out.Set(x + px + ox, y + py + oy, whole.At(px, py));
        }
    }
    return out;
}

}  // namespace artgen
