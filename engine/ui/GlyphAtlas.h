#pragma once
// Pages of Alpha8 coverage textures that glyph bitmaps are packed into (shelf packing). A page
// that is full is left alone and a new page starts; every change bumps the page's version so
// the renderer uploads it again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

struct AtlasSlot {
    int page = -1;
    Vector2 uvMin{0.0f};  // bottom left of the bitmap in the page, 0..1
    Vector2 uvMax{0.0f};  // top right
};

class GlyphAtlas {
public:
    // Pages are pageSize x pageSize texels.
    explicit GlyphAtlas(int pageSize = 1024);

    // Copies a coverage bitmap (rows top-down, `pitch` bytes apart) into a page.
    // Bitmaps larger than a page get no slot (page -1).
    AtlasSlot Add(int width, int height, const std::uint8_t* rowsTopDown, int pitch);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<UiTexture>& Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    int PageSize() const { return pageSize_; }

private:
    void NewPage();

    int pageSize_;
    std::vector<std::shared_ptr<UiTexture>> pages_;
    int shelfX_ = 0;       // next free column on the current shelf
    int shelfTop_ = 0;     // rows from the top where the current shelf starts
    int shelfHeight_ = 0;  // tallest bitmap on the current shelf
};

}  // namespace engine
