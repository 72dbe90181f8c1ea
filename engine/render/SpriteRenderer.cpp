/*
 * Places one atlas sprite in the world and draws it into the world picture. While enabled, the
 * component sits in the renderer's sprite list, which the renderer sorts with the other drawables
 * before calling Draw. Draw and bounds share two steps: Resolve turns the name into a cached atlas
 * entry, and Place turns that entry and the object's pose into a rotated box. Draw then skips what
 * the view cannot see and picks between one textured quad and the sprite's separate pieces.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/PixelViewport.h"
#include "engine/render/Pose2D.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("materialColor", &SpriteRenderer::materialColor);
}

void SpriteRenderer::OnEnable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Track(*this);
}

void SpriteRenderer::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

SpriteHandle SpriteRenderer::Resolve() const {
    if (sprite.empty()) return {};
    auto* renderer = engine().GetModule<Renderer>();
    if (!renderer) return {};
    AtlasLibrary& atlases = renderer->atlases();
    // The lookup is repeated when the name or the atlas generation changes, or while the sprite is
    // known but has no texture. A name that was not found stays cached too, so it is not searched
    // for again on each call.
    if (sprite != cachedName || atlases.generation() != cachedGeneration || (cached && !cached.texture)) {
        cached = atlases.Find(sprite, gameObject().name());
        cachedName = sprite;
        cachedGeneration = atlases.generation();
    }
    return cached;
}

SpriteRenderer::Quad SpriteRenderer::Place(const AtlasSprite& s, float ppu) const {
    const Pose2D pose = Pose2D::Of(transform());
    // Edges relative to the pivot, in units; y grows upwards while the pivot counts rows down.
    float left = -s.pivot.x / ppu, right = (static_cast<float>(s.w) - s.pivot.x) / ppu;
    float top = s.pivot.y / ppu, bottom = (s.pivot.y - static_cast<float>(s.h)) / ppu;
    // Mirroring turns the sprite over about its pivot.
    if (flipX) {
        // Example: 16 pixels wide, pivot.x 4 and ppu 16 give edges -0.25 and 0.75; mirrored they
        // become -0.75 and 0.25. The old left is kept because the next line overwrites it.
        const float l = left;
        left = -right;
        right = -l;
    }
    if (flipY) {
        const float t = top;
        top = -bottom;
        bottom = -t;
    }
    // The pivot stays on the object's position, so it is the offset to the box centre that gets
    // scaled and rotated. The scale keeps its sign here: a negative one moves the centre to the
    // other side of the pivot.
    const Vector2 local{(left + right) / 2 * pose.scale.x, (top + bottom) / 2 * pose.scale.y};
    const float rad = pose.degrees * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
    Quad q;
    q.center = Vector2(pose.position) + Vector2{local.x * c - local.y * sn, local.x * sn + local.y * c};
    q.size = {(right - left) * std::fabs(pose.scale.x), (top - bottom) * std::fabs(pose.scale.y)};
    q.degrees = pose.degrees;
    // A flip and a negative scale cancel out; size has already lost the scale's sign, so the flag
    // must carry it.
    q.flipX = flipX != (pose.scale.x < 0);
    q.flipY = flipY != (pose.scale.y < 0);
    return q;
}

Bounds SpriteRenderer::bounds() const {
    const Vector3 position = transform().position();
    SpriteHandle h = Resolve();
    if (!h) return Bounds(position, Vector3::zero());
    const Quad q = Place(*h.sprite, h.atlas->pixelsPerUnit);
    const float rad = q.degrees * Mathf::Deg2Rad, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float hw = q.size.x / 2, hh = q.size.y / 2;
    Bounds b;
    b.center = {q.center.x, q.center.y, position.z};
    // Half extents of the upright box around the turned one: a 2 by 1 sprite turned 90 degrees has
    // hw 1 and hh 0.5, which gives about 0.5 and 1.
    b.extents = {c * hw + s * hh, s * hw + c * hh, 0};
    return b;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    SpriteHandle h = Resolve();
    if (!h || !h.texture) return;
    const Quad q = Place(*h.sprite, h.atlas->pixelsPerUnit);
    const float reach = (q.size.x + q.size.y) / 2;  // covers any turn
    if (!ctx.view.Overlaps(q.center - Vector2{reach, reach}, q.center + Vector2{reach, reach})) return;
    const Vector2 c = ctx.view.ToTarget(q.center);
    const float w = q.size.x * ctx.view.unit, hgt = q.size.y * ctx.view.unit;
    RectF target{c.x - w / 2, c.y - hgt / 2, w, hgt};
    if (q.degrees == 0) {
        // Upright sprites land on whole pixels, so the art never smears.
        target.x = std::round(target.x);
        target.y = std::round(target.y);
    }
    const AtlasSprite& s = *h.sprite;
    const Color tint{color.r * materialColor.r, color.g * materialColor.g, color.b * materialColor.b, color.a * materialColor.a};
    const bool upright = q.degrees == 0 && !q.flipX && !q.flipY;
    // Pieces are copied pixel for pixel, so they serve only when the box on the target has exactly
    // the sprite's pixel size; a turned, mirrored or scaled sprite goes as one quad.
    if (upright && !s.pieces.empty() && w == static_cast<float>(s.w) && hgt == static_cast<float>(s.h)) {
        DrawPieces(ctx, h, target, tint);
        return;
    }
    // Fully opaque art covers what is under it either way; unblended it costs less to draw.
    const bool unblended = upright && s.opaque && tint.a >= 1;
    if (unblended) ctx.device.SetBlendMode(h.texture, BlendMode::NONE);
    ctx.device.DrawTexture(h.texture, RectF{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.w), static_cast<float>(s.h)},
                           target, tint, -q.degrees, q.flipX, q.flipY);
    // The blend mode belongs to the texture, not to this draw, so it is put back before other
    // sprites of the same atlas use it.
    if (unblended) ctx.device.SetBlendMode(h.texture, BlendMode::BLEND);
}

void SpriteRenderer::DrawPieces(DrawContext& ctx, const SpriteHandle& h, RectF target, Color tint) const {
    // A large sprite at its own size, piece by piece: its empty parts are left out and, unless it is
    // see-through, its opaque parts are copied unblended first (pieces never overlap).
    const AtlasSprite& s = *h.sprite;
    auto draw = [&](const SpritePiece& p) {
        const float px = static_cast<float>(p.x), py = static_cast<float>(p.y), pw = static_cast<float>(p.w), ph = static_cast<float>(p.h);
        const float x = target.x + px, y = target.y + py;
        if (x >= PixelViewport::TARGET_WIDTH || y >= PixelViewport::TARGET_HEIGHT || x + pw <= 0 || y + ph <= 0) return;
        ctx.device.DrawTexture(h.texture, RectF{static_cast<float>(s.x) + px, static_cast<float>(s.y) + py, pw, ph},
                               RectF{x, y, pw, ph}, tint);
    };
    const bool solid = tint.a >= 1;
    if (solid) {
        ctx.device.SetBlendMode(h.texture, BlendMode::NONE);
        for (const SpritePiece& p : s.pieces)
            if (p.opaque) draw(p);
        ctx.device.SetBlendMode(h.texture, BlendMode::BLEND);
    }
    // With a solid tint only the pieces not yet copied remain; with a see-through one nothing was
    // copied, so every piece is blended here.
    for (const SpritePiece& p : s.pieces)
        if (!solid || !p.opaque) draw(p);
}

}  // namespace engine
