/*
 * Packs glyph bitmaps left to right on shelves running down a square page, and starts a new page
 * when the current one has no room below. Add works on the last page, using a cursor (shelfX_,
 * shelfTop_, shelfHeight_) that NewPage resets, so earlier pages gain no more bitmaps. Positions
 * are counted from the top of the page, then flipped to the bottom-up row order of the texture.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding neighbours in
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(16, pageSize)) {}

void GlyphAtlas::NewPage() {
    auto page = std::make_shared<UiTexture>();
    page->width = page->height = pageSize_;
    page->format = UiTexture::Format::Alpha8;
    page->pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
    pages_.push_back(std::move(page));
    shelfX_ = shelfTop_ = shelfHeight_ = 0;
}

AtlasSlot GlyphAtlas::Add(int width, int height, const std::uint8_t* rows, int pitch) {
    AtlasSlot slot;
    // A bitmap that passes this test fits an empty page, so one NewPage below is enough.
    if (width <= 0 || height <= 0 || width + 2 * kPadding > pageSize_ || height + 2 * kPadding > pageSize_)
        return slot;
    if (pages_.empty()) NewPage();
    // Neighbours share one padding texel: two glyphs 10 wide start at columns 1 and 12, with
    // column 11 empty.
    const int w = width + kPadding, h = height + kPadding;
    if (shelfX_ + w + kPadding > pageSize_) {  // next shelf
        shelfTop_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // This can also happen in the middle of a shelf, when the glyph is taller than the space left.
    // x0 and top are read afterwards because NewPage moves the cursor.
    if (shelfTop_ + h + kPadding > pageSize_) NewPage();
    const int x0 = shelfX_ + kPadding;
    const int top = shelfTop_ + kPadding;  // rows from the top of the page
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);

    UiTexture& page = *pages_.back();
    // Pages store rows bottom-up: bitmap row r (from the top) lands on page row size-1-(top+r).
    for (int r = 0; r < height; ++r) {
        const int pageRow = pageSize_ - 1 - (top + r);
        std::copy_n(rows + static_cast<std::ptrdiff_t>(r) * pitch, width,
                    page.pixels.begin() + static_cast<std::ptrdiff_t>(pageRow) * pageSize_ + x0);
    }
    ++page.version;
    const float s = static_cast<float>(pageSize_);
    slot.page = PageCount() - 1;
    slot.uvMin = {static_cast<float>(x0) / s, static_cast<float>(pageSize_ - top - height) / s};
    slot.uvMax = {static_cast<float>(x0 + width) / s, static_cast<float>(pageSize_ - top) / s};
    return slot;
}

}  // namespace engine
