#pragma once
// UTF-8 <-> UTF-32 conversion for the text pipeline. Broken sequences decode to U+FFFD, so
// outside text (player names, server strings) never stops layout.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
  public:
    // Code points of a UTF-8 string; invalid bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    // Decodes the code point at utf8[i] into out and moves i past it. A malformed sequence (cut,
    // overlong, a surrogate, past U+10FFFF) gives false and moves i one byte on, so the caller can
    // resynchronise or copy that byte through.
    static bool DecodeAt(std::string_view utf8, std::size_t& i, char32_t& out);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static int Length(std::string_view utf8);
    // Removes the last code point (no-op on an empty string).
    static void PopBack(std::string& utf8);
};

}  // namespace engine
