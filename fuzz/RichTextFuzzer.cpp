// Rich-text colour tags of labels (engine::RichText): texts come from the server's text table, so a
// label may be handed any bytes.
//
// Contracts: nothing escapes; every visible code point has a colour entry that is the label's own
// or one of the parsed colours, all within 0..1; the merged runs cover the visible text exactly,
// without empty runs or two neighbours of one colour; tags are only ever removed, never invented
// (the visible text is a subsequence of the text with no tags read at all); text without a '<' is
// shown as it is, uncoloured; runs written back as tags read back to the same text and colours.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

using engine::RichText;
using engine::RichTextResult;

bool InUnitRange(const engine::Vector4& c) {
    for (int k = 0; k < 4; ++k)
        if (!(c[k] >= 0.0f && c[k] <= 1.0f)) return false;
    return true;
}

bool Close(const engine::Vector4& a, const engine::Vector4& b) {
    for (int k = 0; k < 4; ++k)
        if (std::fabs(a[k] - b[k]) > 0.5f / 255.0f + 1e-6f) return false;
    return true;
}

void CheckShape(const RichTextResult& r) {
    FUZZ_REQUIRE(r.colorOf.size() == r.text.size());
    for (const int c : r.colorOf) FUZZ_REQUIRE(c >= -1 && c < static_cast<int>(r.colors.size()));
    for (const auto& color : r.colors) FUZZ_REQUIRE(InUnitRange(color));

    const auto segments = r.Segments();
    std::string joined;
    std::size_t at = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const auto& segment = segments[s];
        FUZZ_REQUIRE(!segment.text.empty());
        if (s > 0) {
            const auto& before = segments[s - 1].color;
            FUZZ_REQUIRE(before.has_value() != segment.color.has_value() ||
                         (before && *before != *segment.color));
        }
        // Each code point of the run has the run's colour.
        const std::size_t length = engine::Utf8::Decode(segment.text).size();
        for (std::size_t n = 0; n < length; ++n, ++at) {
            FUZZ_REQUIRE(at < r.text.size());
            const int c = r.colorOf[at];
            if (segment.color)
                FUZZ_REQUIRE(c >= 0 && r.colors[static_cast<std::size_t>(c)] == *segment.color);
            else
                FUZZ_REQUIRE(c == -1);
        }
        joined += segment.text;
    }
    FUZZ_REQUIRE(at == r.text.size());
    FUZZ_REQUIRE(joined == r.PlainUtf8());
}

bool IsSubsequence(const std::u32string& part, const std::u32string& whole) {
    std::size_t i = 0;
    for (std::size_t j = 0; i < part.size() && j < whole.size(); ++j)
        if (part[i] == whole[j]) ++i;
    return i == part.size();
}

std::string HexTag(const engine::Vector4& c) {
    std::string tag = "<color=#";
    for (int k = 0; k < 4; ++k) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(std::lround(c[k] * 255.0f)));
        tag += digits;
    }
    return tag + ">";
}

// Writes the runs back as markup; only done for visible text without '<', which could otherwise
// pair with the written tags.
void CheckRewrite(const RichTextResult& r) {
    if (r.text.find(U'<') != std::u32string::npos) return;
    std::string markup;
    for (const auto& segment : r.Segments())
        markup += segment.color ? HexTag(*segment.color) + segment.text + "</color>" : segment.text;
    const RichTextResult again = RichText::Parse(markup);
    FUZZ_REQUIRE(again.text == r.text);
    for (std::size_t i = 0; i < r.text.size(); ++i) {
        const int a = r.colorOf[i], b = again.colorOf[i];
        FUZZ_REQUIRE((a < 0) == (b < 0));
        if (a >= 0)
            FUZZ_REQUIRE(
                Close(r.colors[static_cast<std::size_t>(a)], again.colors[static_cast<std::size_t>(b)]));
    }
}

void CheckColorValue(std::string_view value) {
    const auto color = RichText::ParseColor(value);
    if (!color) return;
    FUZZ_REQUIRE(InUnitRange(*color));
    if (value.size() == 9 && value[0] == '#')
        FUZZ_REQUIRE(std::fabs((*color)[3] * 255.0f - std::round((*color)[3] * 255.0f)) < 1e-3f);
    if (value.size() == 7 && value[0] == '#') FUZZ_REQUIRE((*color)[3] == 1.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    const std::string_view markup(reinterpret_cast<const char*>(data), size);

    const RichTextResult parsed = RichText::Parse(markup);
    const RichTextResult plain = RichText::Plain(markup);
    CheckShape(parsed);
    CheckShape(plain);
    FUZZ_REQUIRE(plain.colors.empty());
    FUZZ_REQUIRE(plain.text == engine::Utf8::Decode(markup));
    FUZZ_REQUIRE(IsSubsequence(parsed.text, plain.text));
    if (markup.find('<') == std::string_view::npos) {
        FUZZ_REQUIRE(parsed.text == plain.text);
        FUZZ_REQUIRE(parsed.colors.empty());
    }
    CheckRewrite(parsed);
    // The input as a colour value on its own, and its first line (short values are the likely ones).
    CheckColorValue(markup);
    CheckColorValue(markup.substr(0, markup.find('\n')));
    return 0;
}
