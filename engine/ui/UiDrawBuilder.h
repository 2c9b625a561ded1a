#pragma once
// Appends geometry to a draw list, merging consecutive triangles that share a texture and clip.
#include <memory>
#include <vector>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class FontLibrary;
class TextShaper;

class UiDrawBuilder {
public:
    UiDrawBuilder(UiDrawList& list, FontLibrary& fonts, TextShaper& shaper)
        : list_(list), fonts_(fonts), shaper_(shaper) {}

    // A rectangle with texture coordinates from uvMin (bottom left) to uvMax (top right).
    void AddQuad(const std::shared_ptr<const UiTexture>& texture, const Vector2& min, const Vector2& max,
                 const Vector2& uvMin, const Vector2& uvMax, const Vector4& color);
    // A convex polygon (counter-clockwise); texture coordinates follow the points' place in uvRect.
    void AddConvex(const std::shared_ptr<const UiTexture>& texture, const std::vector<Vector2>& points,
                   const UiRect& uvRect, const Vector4& color);
    // A fan around a centre through the ring's points (not closed unless the ring repeats its start).
    void AddFan(const std::shared_ptr<const UiTexture>& texture, const Vector2& center,
                const std::vector<Vector2>& ring, const UiRect& uvRect, const Vector4& color);

    FontLibrary& Fonts() const { return fonts_; }
    TextShaper& Shaper() const { return shaper_; }

private:
    // Opens or extends the command for this texture and returns the index of the first new vertex.
    std::uint32_t Begin(const std::shared_ptr<const UiTexture>& texture, std::uint32_t indexCount);
    static Vector2 UvAt(const UiRect& r, const Vector2& p);

    UiDrawList& list_;
    FontLibrary& fonts_;
    TextShaper& shaper_;
};

}  // namespace engine
