/*
 * Converts between UTF-8 bytes and code points, with malformed input replaced and not rejected.
 * Decode repeats DecodeAt until the bytes run out, and Length counts its result, so a broken byte
 * counts as one character. Append is the inverse step that Encode repeats.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// Needs i to be inside s. Success moves i past the whole sequence; failure moves it by one byte
// and leaves out untouched.
bool Utf8::DecodeAt(std::string_view s, std::size_t& i, char32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
        out = b;
        ++i;
        return true;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++i;
        return false;
    }
    // The last continuation byte must exist: a three-byte sequence at 0 needs a size of at least
    // 3.
    bool ok = i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest value allowed for each number of extra bytes. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // Skipping one byte keeps valid text that follows: E2 82 41 gives two U+FFFD and then the
        // letter A.
        ++i;
        return false;
    }
    out = cp;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    // Each step consumes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        // A broken byte becomes U+FFFD and decoding resynchronises on the next one.
        out.push_back(DecodeAt(s, i, cp) ? cp : char32_t{0xFFFD});
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past the Unicode range have no valid encoding.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // The lead byte holds the top 4 bits and the others 6 each: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

int Utf8::Length(std::string_view utf8) {
    return static_cast<int>(Decode(utf8).size());
}

// Steps back over continuation bytes to the lead byte and cuts there. This removes one code point,
// so a letter followed by a combining mark loses just the mark.
void Utf8::PopBack(std::string& utf8) {
    if (utf8.empty()) return;
    std::size_t i = utf8.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
    utf8.erase(i);
}

}  // namespace engine
