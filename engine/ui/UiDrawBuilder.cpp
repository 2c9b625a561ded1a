/*
 * Appends vertices and triangle indices to a draw list owned by the caller. The shape methods
 * first reserve their index count through Begin, which picks the command to extend and returns the
 * index of the first new vertex, then push the vertices and indices themselves. The count passed
 * to Begin has to match the indices pushed afterwards, because a command covers one contiguous
 * range of the index buffer.
 */
#include "engine/ui/UiDrawBuilder.h"

namespace engine {

std::uint32_t UiDrawBuilder::Begin(const std::shared_ptr<const UiTexture>& texture, std::uint32_t indexCount) {
    // Only the last command can grow, since its range must stay contiguous: textures A, A, B, A
    // give three commands, which also keeps the drawing order.
    if (list_.commands.empty() || list_.commands.back().texture != texture) {
        UiDrawCommand c;
        c.texture = texture;
        c.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
        list_.commands.push_back(std::move(c));
    }
    list_.commands.back().indexCount += indexCount;
    return static_cast<std::uint32_t>(list_.vertices.size());
}

Vector2 UiDrawBuilder::UvAt(const UiRect& r, const Vector2& p) {
    // An axis with no extent gives 0 instead of a division by zero.
    return {r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f};
}

void UiDrawBuilder::AddQuad(const std::shared_ptr<const UiTexture>& texture, const Vector2& min,
                            const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Vector4& color) {
    const std::uint32_t base = Begin(texture, 6);
    list_.vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    list_.vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    list_.vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    list_.vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
}

void UiDrawBuilder::AddConvex(const std::shared_ptr<const UiTexture>& texture, const std::vector<Vector2>& points,
                              const UiRect& uvRect, const Vector4& color) {
    // Besides having no area, a single point would make the unsigned n - 2 below wrap around.
    if (points.size() < 3) return;
    const auto n = static_cast<std::uint32_t>(points.size());
    // Triangles all start at the first point: 5 points give 3 triangles, so 9 indices.
    const std::uint32_t base = Begin(texture, (n - 2) * 3);
    for (const Vector2& p : points) list_.vertices.push_back({p, UvAt(uvRect, p), color});
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i);
        list_.indices.push_back(base + i + 1);
    }
}

void UiDrawBuilder::AddFan(const std::shared_ptr<const UiTexture>& texture, const Vector2& center,
                           const std::vector<Vector2>& ring, const UiRect& uvRect, const Vector4& color) {
    if (ring.size() < 2) return;
    const auto n = static_cast<std::uint32_t>(ring.size());
    // The centre takes index base and the ring base + 1 to base + n. A ring of 4 points gives 3
    // triangles, the last using base + 3 and base + 4.
    const std::uint32_t base = Begin(texture, (n - 1) * 3);
    list_.vertices.push_back({center, UvAt(uvRect, center), color});
    for (const Vector2& p : ring) list_.vertices.push_back({p, UvAt(uvRect, p), color});
    for (std::uint32_t i = 1; i < n; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i);
        list_.indices.push_back(base + i + 1);
    }
}

}  // namespace engine
