/*
 * Changes the case of UTF-8 text one code point at a time. ToUpper and ToLower give Map a lambda
 * that settles the language rules first and hands the remaining code points to UpperOf or LowerOf.
 * Those two test the code point against ranges in order and return at the first match, so a code
 * point that fits no range comes back unchanged. No state is kept between calls. The alternating
 * ranges stand in both functions, so a range changed in one must change in the other too.
 */
#include "game/kit/localization/TextCase.h"

#include "engine/ui/Utf8.h"

namespace QuilloKitSpace {

namespace {

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Blocks where capital and small letters alternate: the capital has the parity given.
char32_t PairUpper(char32_t c, bool capitalEven) {
    // With capitalEven true, 0x101 is odd and becomes 0x100, while 0x100 stays. With it false,
    // 0x13A becomes 0x139. The caller must have checked the range, since outside an alternating
    // block this would give an unrelated character.
    const bool even = (c % 2) == 0;
    return even == capitalEven ? c : c - 1;
}
char32_t PairLower(char32_t c, bool capitalEven) {
    const bool even = (c % 2) == 0;
    return even == capitalEven ? c + 1 : c;
}

template <class Fn>
std::string Map(const std::string& text, Fn&& mapOne) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        char32_t c = 0;
        // The loop relies on DecodeAt moving i forward even when it fails; the bytes it stepped
        // over are then copied as they are.
        if (!engine::Utf8::DecodeAt(text, i, c)) {
            out.append(text, start, i - start);
            continue;
        }
        mapOne(c, out);
    }
    return out;
}

}  // namespace

char32_t TextCase::UpperOf(char32_t c) {
    if (In(c, U'a', U'z')) return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;  // micro sign -> Greek capital mu
    // 0xF7 is the division sign, which sits among the small letters and has no capital.
    if ((In(c, 0xE0, 0xFE)) && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';  // dotless ı
    if (c == 0x17F) return U'S';  // long s
    // The gaps are deliberate limits of the pattern: 0x130 and 0x131 are not a pair, and 0x138 has
    // no capital, after which the parity flips.
    if (In(c, 0x100, 0x12F) || In(c, 0x132, 0x137) || In(c, 0x14A, 0x177)) return PairUpper(c, true);
    if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) return PairUpper(c, false);
    if (In(c, 0x200, 0x21F) || In(c, 0x222, 0x233)) return PairUpper(c, true);
    if (In(c, 0x1CD, 0x1DC)) return PairUpper(c, false);
    if (In(c, 0x1DE, 0x1EF) || In(c, 0x1F8, 0x1FF)) return PairUpper(c, true);
    // Greek
    if (c == 0x3C2) return 0x3A3;  // final sigma
    // Final sigma has to be handled before this: 0x3C2 less 0x20 would be 0x3A2, which is no
    // letter.
    if (In(c, 0x3B1, 0x3C1) || In(c, 0x3C3, 0x3CB)) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (In(c, 0x3AD, 0x3AF)) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (In(c, 0x3CD, 0x3CE)) return c - 0x3F;
    // Cyrillic
    if (In(c, 0x430, 0x44F)) return c - 0x20;
    if (In(c, 0x450, 0x45F)) return c - 0x50;
    if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) return PairUpper(c, true);
    // 0x4C0 pairs with 0x4CF rather than its neighbour, so the capitals between them are odd:
    // 0x4C2 becomes 0x4C1.
    if (In(c, 0x4C1, 0x4CE)) return PairUpper(c, false);
    if (c == 0x4CF) return 0x4C0;
    // Latin Extended Additional (Vietnamese and others)
    if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return PairUpper(c, true);
    // Full-width Latin
    if (In(c, 0xFF41, 0xFF5A)) return c - 0x20;
    return c;
}

char32_t TextCase::LowerOf(char32_t c) {
    if (In(c, U'A', U'Z')) return c + 0x20;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, the counterpart of the gap at 0xF7.
    if ((In(c, 0xC0, 0xDE)) && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return U'i';  // dotted İ
    if (In(c, 0x100, 0x12F) || In(c, 0x132, 0x137) || In(c, 0x14A, 0x177)) return PairLower(c, true);
    if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) return PairLower(c, false);
    if (In(c, 0x200, 0x21F) || In(c, 0x222, 0x233)) return PairLower(c, true);
    if (In(c, 0x1CD, 0x1DC)) return PairLower(c, false);
    if (In(c, 0x1DE, 0x1EF) || In(c, 0x1F8, 0x1FF)) return PairLower(c, true);
    // Greek
    if (In(c, 0x391, 0x3A1) || In(c, 0x3A3, 0x3AB)) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (In(c, 0x388, 0x38A)) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (In(c, 0x38E, 0x38F)) return c + 0x3F;
    // Cyrillic
    if (In(c, 0x410, 0x42F)) return c + 0x20;
    if (In(c, 0x400, 0x40F)) return c + 0x50;
    if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) return PairLower(c, true);
    if (In(c, 0x4C1, 0x4CE)) return PairLower(c, false);
    if (c == 0x4C0) return 0x4CF;
    // Latin Extended Additional
    if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return PairLower(c, true);
    // One way only: ToUpper writes ß as two letters and never gives this capital.
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    // Full-width Latin
    if (In(c, 0xFF21, 0xFF3A)) return c + 0x20;
    return c;
}

std::string TextCase::ToUpper(const std::string& text, QuilloKitLanguages language) {
    const bool turkish = language == QuilloKitLanguages::Turkish;
    return Map(text, [turkish](char32_t c, std::string& out) {
        // One letter grows into two here, which UpperOf cannot express because it returns a single
        // code point.
        if (c == 0xDF) {
            out += "SS";
        } else if (turkish && c == U'i') {
            engine::Utf8::Append(out, 0x130);
        } else {
            engine::Utf8::Append(out, UpperOf(c));
        }
    });
}

std::string TextCase::ToLower(const std::string& text, QuilloKitLanguages language) {
    const bool turkish = language == QuilloKitLanguages::Turkish;
    return Map(text, [turkish](char32_t c, std::string& out) {
        if (turkish && c == U'I') {
            engine::Utf8::Append(out, 0x131);
        } else {
            engine::Utf8::Append(out, LowerOf(c));
        }
    });
}

}  // namespace QuilloKitSpace
