#include "game/shop/ShopItemSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void ShopItemSO::Describe(engine::RecordFields<ShopItemSO>& f) {
    f.Field("title", &ShopItemSO::title)
        .Field("description", &ShopItemSO::description)
        .Field("baseCost", &ShopItemSO::baseCost)
        .Field("category", &ShopItemSO::category)
        .Field("itemType", &ShopItemSO::itemType)
        .Field("image", &ShopItemSO::image)
        .Field("valueStat", &ShopItemSO::valueStat)
        .Field("maxValToBuy", &ShopItemSO::maxValToBuy);
}

namespace engine {

namespace {
constexpr const char* REQUIRED[] = {"title", "description", "baseCost", "category", "itemType", "image", "valueStat", "maxValToBuy"};
}

void FieldCodec<ShopItemSOPtr>::Load(ShopItemSOPtr& out, const Json& j, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a shop item's name (a file under shop/) or null");
    const std::string file = "shop/" + j.get<std::string>() + ".json";
    if (!ctx.engine.assets.Exists(file)) ctx.Fail("no shop item '" + j.get<std::string>() + "' (" + file + ")");
    // A problem inside the item names its own file, after the place that asked for it.
    LoadContext itemContext(ctx.engine, file);
    auto item = std::make_shared<ShopItemSO>();
    try {
        const Json data = ctx.engine.assets.ReadJson(file);
        FieldCodec<ShopItemSO>::Load(*item, data, itemContext);
        // A price or a cap left out would quietly read as 0: every field must be written.
        for (const char* field : REQUIRED)
            if (!data.contains(field)) itemContext.Fail(std::string("missing field '") + field + "'");
    } catch (const LoadError& error) {
        ctx.Fail(error.what());
    }
    out = std::move(item);
}

}  // namespace engine
