/*
 * Turns a string into positioned glyphs in three passes. The text is split at newlines and each
 * paragraph shaped whole; the paragraphs are then cut into Line ranges by walking code points and
 * adding up cluster advances; finally each kept line gets a baseline and start x, and its share of
 * the shaped runs is put in display order. Shaping happens once, before wrapping, so glyphs are
 * picked for a line by cluster index instead of being shaped again.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextShaper.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0x300D:
        case 0x300F: case 0xFF09: case 0x30FC: case U'.': case U',': case U'!': case U'?': case U':':
        case U';': case U')':
            return true;
        default:
            return false;
    }
}

// A half-open range [start, end) of code points within one paragraph. The pointer refers into the
// paragraphs vector, which must not grow once lines exist.
struct Line {
    const ShapedParagraph* paragraph;
    int paragraphOffset;  // code points of the whole text before this paragraph
    int start;
    int end;
    float width;  // without trailing spaces
};

}  // namespace

TextLayoutResult TextLayout::Layout(const TextShaper& shaper, const std::u32string& text,
                                    const TextLayoutSettings& s) {
    TextLayoutResult result;
    FontLibrary& fonts = shaper.Fonts();
    const float px = std::max(1.0f, s.pixelSize);

    std::vector<ShapedParagraph> paragraphs;
    std::vector<int> offsets;
    // The <= lets empty text give one empty paragraph, and a trailing newline one more, so blank
    // lines keep their height.
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string::npos) end = text.size();
        offsets.push_back(static_cast<int>(begin));
        paragraphs.push_back(shaper.Shape(text.substr(begin, end - begin), px, s.bold));
        begin = end + 1;
    }

    // Break every paragraph into lines, in logical order.
    std::vector<Line> lines;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const ShapedParagraph& para = paragraphs[p];
        const int n = static_cast<int>(para.text.size());
        std::vector<float> advance(static_cast<std::size_t>(n) + 1, 0.0f);
        std::vector<bool> clusterStart(static_cast<std::size_t>(n) + 1, false);
        for (const auto& run : para.runs)
            for (const auto& g : run.glyphs) {
                // Glyphs of one cluster add up on its first code point; the other code points, as
                // in a ligature, keep width 0 and are no place to cut.
                advance[static_cast<std::size_t>(g.cluster)] += g.advance;
                clusterStart[static_cast<std::size_t>(g.cluster)] = true;
            }
        clusterStart[static_cast<std::size_t>(n)] = true;
        auto canBreakBefore = [&](int i) {
            if (i <= 0 || i >= n || !clusterStart[static_cast<std::size_t>(i)]) return false;
            const char32_t prev = para.text[static_cast<std::size_t>(i - 1)], cur = para.text[static_cast<std::size_t>(i)];
            if (IsSpace(cur)) return false;  // spaces stay at the end of the line they follow
            if (IsSpace(prev)) return true;
            return (IsCjk(cur) || IsCjk(prev)) && !NoBreakBefore(cur);
        };
        auto widthOf = [&](int a, int b) {  // trailing spaces do not count
            while (b > a && IsSpace(para.text[static_cast<std::size_t>(b - 1)])) --b;
            float w = 0.0f;
            for (int i = a; i < b; ++i) w += advance[static_cast<std::size_t>(i)];
            return w;
        };
        int lineStart = 0;
        float width = 0.0f;
        for (int i = 0; i < n; ++i) {
            width += advance[static_cast<std::size_t>(i)];
            // A space never forces a wrap, and a line must hold at least one code point.
            if (!s.wrap || IsSpace(para.text[static_cast<std::size_t>(i)]) || i == lineStart) continue;
            if (widthOf(lineStart, i + 1) <= s.boxSize.x + 0.01f) continue;
            int breakAt = -1;
            // Search backwards for the last allowed break. With 10-pixel characters and a 35-pixel
            // box, "ab cd" overflows at c, breaks before it, and leaves "ab " with width 20.
            for (int b = i; b > lineStart; --b)
                if (canBreakBefore(b)) {
                    breakAt = b;
                    break;
                }
            if (breakAt < 0)  // one word wider than the box: cut it between clusters
                for (int b = i; b > lineStart; --b)
                    if (clusterStart[static_cast<std::size_t>(b)]) {
                        breakAt = b;
                        break;
                    }
            // A single cluster wider than the box has no place to cut and stays whole.
            if (breakAt < 0) continue;
            lines.push_back({&para, offsets[p], lineStart, breakAt, widthOf(lineStart, breakAt)});
            lineStart = breakAt;
            width = widthOf(lineStart, i + 1);
        }
        (void)width;
        lines.push_back({&para, offsets[p], lineStart, n, widthOf(lineStart, n)});
    }

    const float ascender = fonts.Ascender(0, px);
    const float descender = fonts.Descender(0, px);
    const float lineHeight = fonts.LineHeight(0, px) * s.lineSpacing;
    if (s.truncate) {
        // Each step tests the height with one more line. Ascender 30, descender -10, line height
        // 50 and box 100: two lines need 90 and fit, three need 140.
        std::size_t keep = 1;
        while (keep < lines.size() &&
               ascender + static_cast<float>(keep) * lineHeight - descender <= s.boxSize.y + 0.01f)
            ++keep;
        lines.resize(std::min(keep, lines.size()));
    }
    result.lineCount = static_cast<int>(lines.size());
    result.height = ascender - descender + static_cast<float>(std::max(0, result.lineCount - 1)) * lineHeight;
    for (const auto& l : lines) result.width = std::max(result.width, l.width);

    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // y points up, so top is the upper edge of the text block. The 90-pixel block in the box of
    // 100 starts at 95 when centred, putting its first baseline at 65.
    float top = s.boxSize.y;
    if (row == 1) top = (s.boxSize.y + result.height) * 0.5f;
    if (row == 2) top = result.height;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = top - ascender - static_cast<float>(li) * lineHeight;
        float x = 0.0f;
        if (column == 1) x = (s.boxSize.x - line.width) * 0.5f;
        if (column == 2) x = s.boxSize.x - line.width;
        // This line's pieces of each run, reordered for display.
        std::vector<const ShapedRun*> runs;
        std::vector<int> levels;
        for (const auto& run : line.paragraph->runs)
            if (run.end > line.start && run.start < line.end) {
                runs.push_back(&run);
                levels.push_back(run.level);
            }
        for (int idx : TextShaper::VisualOrder(levels)) {
            for (const auto& g : runs[static_cast<std::size_t>(idx)]->glyphs) {
                // A run may cross a line break; its glyphs outside this line are skipped here.
                if (g.cluster < line.start || g.cluster >= line.end) continue;
                result.glyphs.push_back({g.font, g.glyphId, line.paragraphOffset + g.cluster,
                                         {x + g.offsetX, baseline + g.offsetY}});
                x += g.advance;
            }
        }
        // Overwritten by each line, so the last kept one decides.
        result.caret = {x, baseline};
    }
    return result;
}

}  // namespace engine
