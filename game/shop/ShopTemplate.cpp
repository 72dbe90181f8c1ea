/*
 * The view has no logic of its own here: it only registers its references and its category by name
 * with the engine's type builder.
 */
#include "game/shop/ShopTemplate.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ShopTemplate::Describe(engine::TypeBuilder<ShopTemplate>& t) {
    t.Field("titleText", &ShopTemplate::titleText)
        .Field("descriptionTxt", &ShopTemplate::descriptionTxt)
        .Field("costTxt", &ShopTemplate::costTxt)
        .Field("image", &ShopTemplate::image)
        .Field("category", &ShopTemplate::category);
}
