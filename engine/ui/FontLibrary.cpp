/*
 * Loads an ordered list of fonts, finds the one that can draw a character, and rasterizes glyphs
 * into an atlas when they are first asked for. A font is named by its index in the list, and one
 * that fails to open keeps its place, so indices match the sources given. FontFor picks the font,
 * ShapingFont hands its HarfBuzz side to the shaper, and Glyph turns a glyph id into pixels.
 * FreeType and HarfBuzz open the same file and face index, so a glyph id means the same in both.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {

// One font of the fallback list: FreeType faces to rasterize, HarfBuzz fonts to shape.
struct FontLibrary::Face {
    // Both handles are set or both are null; OpenWeight and CloseWeight keep them paired.
    struct Weight {
        FT_Face ft = nullptr;
        hb_font_t* hb = nullptr;
    };
    FontSource source;
    Weight regular;
    Weight bold;  // empty when the bold is synthetic
    std::vector<hb_script_t> scripts;
    int upem = 1000;
    // Measured upwards from the baseline, so the descender is negative.
    float ascender = 0.8f, descender = -0.2f, lineHeight = 1.2f;  // in em
    bool loaded = false;
};

namespace {

// Opens one file in both libraries. On success the caller owns both handles and releases them with
// CloseWeight; on failure nothing stays open.
bool OpenWeight(FT_Library ft, const std::string& path, int index, FT_Face& face, hb_font_t*& font) {
    if (path.empty() || !std::filesystem::exists(path)) return false;
    if (FT_New_Face(ft, path.c_str(), index, &face) != 0) {
        face = nullptr;
        return false;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(face);
        face = nullptr;
        return false;
    }
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    // HarfBuzz counts references: the face holds the blob and the font holds the face, so after
    // these two releases destroying the font frees all three.
    hb_blob_destroy(blob);
    font = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const int upem = static_cast<int>(hb_face_get_upem(hb_font_get_face(font)));
    hb_font_set_scale(font, upem, upem);  // shape in design units; callers scale to pixels
    return true;
}

void CloseWeight(FontLibrary* /*unused*/, FT_Face& face, hb_font_t*& font) {
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
    font = nullptr;
    face = nullptr;
}

// Lets Path() return a reference even for an index out of range.
const std::string kEmpty;

}  // namespace

// The order here is the fallback order. The second entry names no bold file, so Glyph() emboldens
// its regular face.
std::vector<FontSource> FontLibrary::DefaultSources() {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    return {
        {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf", 0, {}},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "", 0, {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
        {noto + "NotoSansArabicUI-Regular.ttf", noto + "NotoSansArabicUI-Bold.ttf", 0, {"Arab"}},
        {noto + "NotoSansDevanagariUI-Regular.ttf", noto + "NotoSansDevanagariUI-Bold.ttf", 0, {"Deva"}},
    };
}

FontLibrary::FontLibrary(std::vector<FontSource> sources) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("FreeType could not start; text will not be drawn");
        lib = nullptr;
    }
    ft_ = lib;
    for (auto& src : sources) {
        auto face = std::make_unique<Face>();
        face->source = std::move(src);
        // Tags are four-letter ISO 15924 script codes; they are converted once here so FontFor
        // compares plain values.
        for (const auto& tag : face->source.preferredScripts)
            face->scripts.push_back(hb_script_from_string(tag.c_str(), static_cast<int>(tag.size())));
        if (lib && OpenWeight(lib, face->source.path, face->source.faceIndex, face->regular.ft, face->regular.hb)) {
            face->loaded = true;
            FT_Face f = face->regular.ft;
            // Metrics are stored per em and scaled on request: an ascender of 1900 in 2048 units
            // is about 0.928, or 29.7 pixels at size 32. The floor of 1 keeps the divisions
            // defined.
            face->upem = std::max<int>(1, f->units_per_EM);
            const float em = static_cast<float>(face->upem);
            face->ascender = static_cast<float>(f->ascender) / em;
            face->descender = static_cast<float>(f->descender) / em;
            face->lineHeight = static_cast<float>(f->height) / em;
            if (!face->source.boldPath.empty() &&
                !OpenWeight(lib, face->source.boldPath, face->source.faceIndex, face->bold.ft, face->bold.hb))
                Log::Error("Font file missing or unreadable: " + face->source.boldPath +
                           " (bold is drawn by emboldening the regular face)");
        } else {
            Log::Error("Font file missing or unreadable: " + face->source.path + " (falling back to the next font)");
        }
        faces_.push_back(std::move(face));
    }
}

FontLibrary::~FontLibrary() {
    for (auto& f : faces_) {
        CloseWeight(this, f->regular.ft, f->regular.hb);
        CloseWeight(this, f->bold.ft, f->bold.hb);
    }
    // Comes last because FT_Done_FreeType also destroys faces still open, and closing one after
    // that would touch freed memory.
    if (ft_) FT_Done_FreeType(ft_);
}

bool FontLibrary::IsLoaded(int font) const {
    // The range test comes first, so the -1 from FontFor can be passed in and simply counts as not
    // loaded.
    return font >= 0 && font < FontCount() && faces_[static_cast<std::size_t>(font)]->loaded;
}

const std::string& FontLibrary::Path(int font) const {
    return font >= 0 && font < FontCount() ? faces_[static_cast<std::size_t>(font)]->source.path : kEmpty;
}

bool FontLibrary::Covers(int font, char32_t cp) const { return NominalGlyph(font, cp) != 0; }

std::uint32_t FontLibrary::NominalGlyph(int font, char32_t cp, bool bold) const {
    hb_font_t* f = ShapingFont(font, bold);
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph shape, so 0 can stand for "not covered", which Covers
    // relies on.
    if (!f || !hb_font_get_nominal_glyph(f, cp, &glyph)) return 0;
    return glyph;
}

int FontLibrary::FontFor(char32_t cp, std::uint32_t script) const {
    // Pass 0 tries only fonts that prefer the script and pass 1 only the others, both in list
    // order. With the default sources a Hani character goes to the second font even if the first
    // has it too, while a Latin letter matches no preference and gets the first font that covers
    // it. The result is -1 when no loaded font does.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < FontCount(); ++i) {
            const Face& f = *faces_[static_cast<std::size_t>(i)];
            const bool prefers =
                std::find(f.scripts.begin(), f.scripts.end(), static_cast<hb_script_t>(script)) != f.scripts.end();
            if ((pass == 0) != prefers) continue;
            if (f.loaded && Covers(i, cp)) return i;
        }
    }
    return -1;
}

// A font that is not loaded still gets usable metrics, so layout can go on: at 20 pixels, ascender
// 16, descender -4 and line height 24.
float FontLibrary::Ascender(int font, float px) const {
    return IsLoaded(font) ? faces_[static_cast<std::size_t>(font)]->ascender * px : 0.8f * px;
}
float FontLibrary::Descender(int font, float px) const {
    return IsLoaded(font) ? faces_[static_cast<std::size_t>(font)]->descender * px : -0.2f * px;
}
float FontLibrary::LineHeight(int font, float px) const {
    return IsLoaded(font) ? faces_[static_cast<std::size_t>(font)]->lineHeight * px : 1.2f * px;
}
int FontLibrary::UnitsPerEm(int font) const {
    return IsLoaded(font) ? faces_[static_cast<std::size_t>(font)]->upem : 1000;
}

hb_font_t* FontLibrary::ShapingFont(int font, bool bold) const {
    if (!IsLoaded(font)) return nullptr;
    const Face& f = *faces_[static_cast<std::size_t>(font)];
    // Without a bold face the regular one shapes the text. Glyph() makes the same choice, so the
    // ids from shaping fit the face it loads them from.
    return bold && f.bold.hb ? f.bold.hb : f.regular.hb;
}

const GlyphImage& FontLibrary::Glyph(int font, bool bold, std::uint32_t glyphId, int pixelSize) {
    // Clamped before the key is built, so sizes 256 and 300 share one cached image.
    pixelSize = std::clamp(pixelSize, 1, 256);
    const auto key = std::make_tuple(font, bold, glyphId, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry exists before any step that can fail, so a glyph that cannot be drawn is
    // remembered as an empty image and not tried again on each request.
    GlyphImage& img = glyphs_[key];
    if (!IsLoaded(font)) return img;
    Face& f = *faces_[static_cast<std::size_t>(font)];
    const bool synthetic = bold && !f.bold.ft;
    FT_Face face = bold && f.bold.ft ? f.bold.ft : f.regular.ft;
    // The pixel size is state of the face, shared by its glyphs, so it has to be set again before
    // each load.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return img;
    // Outlines only: the CJK font's embedded small bitmaps would not match the other fonts.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return img;
    // The slot belongs to the face and the next load overwrites it, so its outline and bitmap are
    // good only until then.
    FT_GlyphSlot slot = face->glyph;
    if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // 64 units make a pixel, so the stroke grows by 1/24 of the size but at least half a
        // pixel: size 48 gives 128, two pixels, and size 10 gives 26, raised to 32. Only the width
        // grows, so the glyph keeps its height.
        const FT_Pos strength = std::max<FT_Pos>(32, pixelSize * 64 / 24);  // 26.6 fixed point
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return img;
    const FT_Bitmap& bm = slot->bitmap;
    img.width = static_cast<int>(bm.width);
    img.height = static_cast<int>(bm.rows);
    img.left = slot->bitmap_left;
    img.top = slot->bitmap_top;
    // A glyph without pixels, such as a space, takes no room in the atlas. The pitch is passed
    // along because bitmap rows may be wider in memory than the glyph.
    if (img.width > 0 && img.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const AtlasSlot s = atlas_.Add(img.width, img.height, bm.buffer, bm.pitch);
        img.page = s.page;
        img.uvMin = s.uvMin;
        img.uvMax = s.uvMax;
    }
    return img;
}

}  // namespace engine
