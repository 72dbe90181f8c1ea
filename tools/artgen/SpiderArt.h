// The cave spider, drawn from poses (assets/art/spider.json): a body of two parts on eight jointed
// legs that step in two alternating sets of four; dying, it drops and curls its legs up.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "<animation>_<frame>" sprites of the spider described by `source` to `atlas`.
void DrawSpider(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
