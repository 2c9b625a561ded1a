/*
 * Turns a paragraph into runs of glyphs with pixel advances. Shape gives each code point a bidi
 * level, a script and a font, cuts the text wherever one of the three changes, and has HarfBuzz
 * shape each piece that has a font. Runs come out in logical order while the glyphs inside a run
 * are in display order, so a caller that draws must pass the run levels through VisualOrder, as
 * ShapeLine does. Shape does not split at newlines; CountMissingGlyphs does so before calling it.
 */
#include "engine/ui/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Characters that belong with the character before them (marks, joiners, selectors).
bool ClingsToPrevious(hb_unicode_funcs_t* uf, char32_t c) {
    // The zero-width joiner and non-joiner are format characters, not marks, so the category test
    // would miss them.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    const hb_unicode_general_category_t gc = hb_unicode_general_category(uf, c);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

}  // namespace

// Reverses stretches of runs from the highest level down to the lowest odd one. Levels {1, 2, 2}
// become 0 2 1 at level 2, then 1 2 0 at level 1: the two left-to-right runs keep their reading
// order and the right-to-left run ends up on the right.
std::vector<int> TextShaper::VisualOrder(const std::vector<int>& levels) {
    std::vector<int> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (levels.empty()) return order;
    const int maxLevel = *std::max_element(levels.begin(), levels.end());
    // Without an odd level this stays above maxLevel, the loop is skipped and the order stays
    // logical.
    int lowestOdd = maxLevel + 1;
    for (int l : levels)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    for (int level = maxLevel; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            if (levels[static_cast<std::size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[static_cast<std::size_t>(order[j])] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

ShapedParagraph TextShaper::Shape(const std::u32string& text, float pixelSize, bool bold) const {
    ShapedParagraph out;
    out.text = text;
    const int n = static_cast<int>(text.size());
    if (n == 0) return out;

    // Bidi levels.
    std::vector<int> levels(static_cast<std::size_t>(n), 0);
    {
        std::vector<FriBidiChar> chars(text.begin(), text.end());
        std::vector<FriBidiCharType> types(static_cast<std::size_t>(n));
        std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(n));
        std::vector<FriBidiLevel> lv(static_cast<std::size_t>(n));
        fribidi_get_bidi_types(chars.data(), n, types.data());
        fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
        // ON lets FriBidi take the paragraph direction from the text and write it back to dir.
        FriBidiParType dir = FRIBIDI_PAR_ON;
        // Zero means failure; the levels then stay 0 and the text runs left to right.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, lv.data()) != 0) {
            for (int i = 0; i < n; ++i) levels[static_cast<std::size_t>(i)] = lv[static_cast<std::size_t>(i)];
        }
        out.baseLevel = FRIBIDI_IS_RTL(dir) ? 1 : 0;
    }

    // Scripts: neutral characters take the script around them.
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) scripts[static_cast<std::size_t>(i)] = hb_unicode_script(uf, text[static_cast<std::size_t>(i)]);
    // Two passes: forwards, a comma after a Latin word becomes Latin; backwards, an opening
    // bracket before the first word takes that word's script. Text of neutrals alone stays COMMON.
    hb_script_t last = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        hb_script_t& s = scripts[static_cast<std::size_t>(i)];
        if (IsRealScript(s)) last = s;
        else s = last;
    }
    hb_script_t next = HB_SCRIPT_COMMON;
    for (int i = n - 1; i >= 0; --i) {
        hb_script_t& s = scripts[static_cast<std::size_t>(i)];
        if (IsRealScript(s)) next = s;
        else s = next;  // only leading neutrals are still unresolved here
    }

    // Fonts.
    std::vector<int> fontOf(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        int f = -1;
        // A mark stays in its base character's font if that font has it, since a font change would
        // cut the run and stop the two from being shaped together.
        if (i > 0 && ClingsToPrevious(uf, c)) {
            const int prev = fontOf[static_cast<std::size_t>(i - 1)];
            if (prev >= 0 && fonts_.Covers(prev, c)) f = prev;
        }
        if (f < 0) f = fonts_.FontFor(c, scripts[static_cast<std::size_t>(i)]);
        if (f < 0 && i > 0) f = fontOf[static_cast<std::size_t>(i - 1)];  // shapes as missing, in place
        fontOf[static_cast<std::size_t>(i)] = f;
    }
    for (int i = n - 1; i >= 0; --i)  // a missing first character keeps the font after it
        if (fontOf[static_cast<std::size_t>(i)] < 0 && i + 1 < n) fontOf[static_cast<std::size_t>(i)] = fontOf[static_cast<std::size_t>(i + 1)];

    // Runs of one level, script and font, each shaped with the whole paragraph as context.
    hb_buffer_t* buf = hb_buffer_create();
    int start = 0;
    while (start < n) {
        int end = start + 1;
        const auto same = [&](int i) {
            const auto a = static_cast<std::size_t>(start), b = static_cast<std::size_t>(i);
            return levels[a] == levels[b] && scripts[a] == scripts[b] && fontOf[a] == fontOf[b];
        };
        while (end < n && same(end)) ++end;
        ShapedRun run;
        run.start = start;
        run.end = end;
        run.level = levels[static_cast<std::size_t>(start)];
        run.font = fontOf[static_cast<std::size_t>(start)];
        run.script = scripts[static_cast<std::size_t>(start)];
        hb_font_t* font = fonts_.ShapingFont(run.font, bold);
        if (!font) {
            // No font: one zero-width glyph with id 0 per code point, so CountMissingGlyphs still
            // counts it. The reversal matches HarfBuzz, which returns right-to-left runs in
            // display order.
            for (int i = start; i < end; ++i) run.glyphs.push_back({-1, 0, i, 0.0f, 0.0f, 0.0f});
            if (run.level % 2 == 1) std::reverse(run.glyphs.begin(), run.glyphs.end());
        } else {
            hb_buffer_clear_contents(buf);
            // The item offset makes cluster values index the whole paragraph, not the run;
            // TextLayout relies on that.
            hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()), n,
                                static_cast<unsigned>(start), end - start);
            hb_buffer_set_direction(buf, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buf, static_cast<hb_script_t>(run.script));
            // Fills only what is still unset, here the language.
            hb_buffer_guess_segment_properties(buf);
            hb_shape(font, buf, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
            // Font units to pixels: at 1000 units per em and size 40, an advance of 500 becomes
            // 20.
            const float scale = pixelSize / static_cast<float>(fonts_.UnitsPerEm(run.font));
            for (unsigned g = 0; g < count; ++g) {
                // After shaping, codepoint holds a glyph index, 0 when the font lacks the
                // character.
                run.glyphs.push_back({run.font, info[g].codepoint, static_cast<int>(info[g].cluster),
                                      static_cast<float>(pos[g].x_advance) * scale,
                                      static_cast<float>(pos[g].x_offset) * scale,
                                      static_cast<float>(pos[g].y_offset) * scale});
            }
        }
        out.runs.push_back(std::move(run));
        start = end;
    }
    hb_buffer_destroy(buf);
    return out;
}

std::vector<ShapedGlyph> TextShaper::ShapeLine(std::string_view utf8, float pixelSize, bool bold) const {
    const ShapedParagraph p = Shape(Utf8::Decode(utf8), pixelSize, bold);
    std::vector<int> levels;
    for (const auto& r : p.runs) levels.push_back(r.level);
    std::vector<ShapedGlyph> out;
    for (int idx : VisualOrder(levels)) {
        // Already in display order inside the run, so only the runs are rearranged.
        const auto& g = p.runs[static_cast<std::size_t>(idx)].glyphs;
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

int TextShaper::CountMissingGlyphs(std::string_view utf8) const {
    const std::u32string all = Utf8::Decode(utf8);
    int missing = 0;
    std::size_t begin = 0;
    while (begin <= all.size()) {
        std::size_t end = all.find(U'\n', begin);
        if (end == std::u32string::npos) end = all.size();
        // The size only scales positions, so it has no effect on the count.
        const ShapedParagraph p = Shape(all.substr(begin, end - begin), 32.0f);
        for (const auto& r : p.runs)
            for (const auto& g : r.glyphs)
                if (g.glyphId == 0) ++missing;
        begin = end + 1;
    }
    return missing;
}

}  // namespace engine
