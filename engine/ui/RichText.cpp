/*
 * Converts text with color tags into code points plus a color index for each one, and regroups
 * those into runs of equal color. Parsing takes three passes: split the string into literals and
 * tags, pair the tags with a stack, then emit text while a second stack tracks the color in force.
 * Pairing has to finish before emission, because a tag without a partner is itself shown as text.
 * The text and colorOf stay the same length throughout, and an index of -1 means no color was set.
 */
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    Vector4 color;
};
// Searched from the top, ignoring case; components run 0..1 and the alpha is 1 throughout.
const NamedColor kNamed[] = {
    {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},          {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},         {"aqua", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"lime", {0, 1, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},      {"maroon", {0.5f, 0, 0, 1}},      {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},   {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"darkblue", {0, 0, 0.545f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values, which the bytes of
    // non-ASCII UTF-8 can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TokenKind { Literal, Open, Close };
// The source view points into the string given to Tokenize, so tokens must not outlive it.
struct Token {
    TokenKind kind;
    std::string_view source;  // the literal text, or the tag as written
    Vector4 color{1.0f};
    bool matched = false;
};

// Splits the markup into literal runs and well-formed tags (matched or not).
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0;
    // Stores the text collected since the last tag. It has to run before literalStart moves past
    // the new tag, and adds no token when two tags touch.
    auto flush = [&](std::size_t end) {
        if (end > literalStart) tokens.push_back({TokenKind::Literal, s.substr(literalStart, end - literalStart)});
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = s.find('>', i + 1);
        // Without a closing bracket no further tag is possible, so the rest goes out as one
        // literal in the final flush.
        if (close == std::string_view::npos) break;
        const std::string_view inner = s.substr(i + 1, close - i - 1);
        if (EqualsNoCase(inner, "/color")) {
            flush(i);
            tokens.push_back({TokenKind::Close, s.substr(i, close - i + 1)});
            i = literalStart = close + 1;
            continue;
        }
        // Requires at least one character after the equals sign; an empty value leaves the tag as
        // text.
        if (inner.size() > 6 && EqualsNoCase(inner.substr(0, 6), "color=")) {
            std::string_view value = inner.substr(6);
            // Quotes are optional and come off only as a pair; a lone quote stays in the value and
            // makes the color fail to parse.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (auto c = RichText::ParseColor(value)) {
                flush(i);
                tokens.push_back({TokenKind::Open, s.substr(i, close - i + 1), *c});
                i = literalStart = close + 1;
                continue;
            }
        }
        // Advancing by one character rather than to the closing bracket lets a real tag be found
        // after a stray '<' in front of it.
        ++i;  // not a tag we know: the '<' is text
    }
    flush(s.size());
    return tokens;
}

}  // namespace

std::optional<Vector4> RichText::ParseColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque color and eight set all four components.
        // For example #ff8000 becomes (1, 0.502, 0, 1).
        Vector4 c{1.0f};
        for (std::size_t k = 0; k < v.size(); k += 2) {
            const int hi = HexDigit(v[k]), lo = HexDigit(v[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[static_cast<int>(k / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return c;
    }
    for (const auto& n : kNamed)
        if (EqualsNoCase(v, n.name)) return n.color;
    return std::nullopt;
}

RichTextResult RichText::Parse(std::string_view utf8) {
    std::vector<Token> tokens = Tokenize(utf8);
    // Pair tags like brackets; whatever stays unpaired is shown as written.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == TokenKind::Open) {
            open.push_back(k);
        } else if (tokens[k].kind == TokenKind::Close && !open.empty()) {
            // A closing tag takes the nearest open one. In a red tag, "a", a blue tag, "b" and a
            // single closing tag, blue is paired and "b" is blue, while the red tag is shown as
            // text and "a" stays uncolored.
            tokens[open.back()].matched = true;
            tokens[k].matched = true;
            open.pop_back();
        }
    }
    RichTextResult r;
    std::vector<int> stack;
    auto emit = [&](std::string_view text) {
        const std::u32string cps = Utf8::Decode(text);
        r.text += cps;
        // One entry per code point, not per byte, keeps colorOf in step with the decoded text.
        r.colorOf.insert(r.colorOf.end(), cps.size(), stack.empty() ? -1 : stack.back());
    };
    for (const Token& t : tokens) {
        // An unpaired tag is emitted in the color of the pair around it, like ordinary text.
        if (t.kind == TokenKind::Literal || !t.matched) {
            emit(t.source);
        } else if (t.kind == TokenKind::Open) {
            r.colors.push_back(t.color);
            stack.push_back(static_cast<int>(r.colors.size()) - 1);
        } else {
            // The stack can't be empty here: a matched closing tag has its opening tag earlier in
            // the list, and that one was pushed.
            stack.pop_back();
        }
    }
    return r;
}

RichTextResult RichText::Plain(std::string_view utf8) {
    RichTextResult r;
    r.text = Utf8::Decode(utf8);
    r.colorOf.assign(r.text.size(), -1);
    return r;
}

std::vector<RichSegment> RichTextResult::Segments() const {
    std::vector<RichSegment> out;
    // Equals neither -1 nor a color index, so the first character opens a segment even when it is
    // plain.
    int current = -2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = colorOf[i];
        if (c != current || out.empty()) {
            // Indices can differ while the colors are equal, as with two red tags in a row;
            // comparing the values joins them into one segment.
            const bool sameColor = !out.empty() && c >= 0 && out.back().color &&
                                   *out.back().color == colors[static_cast<std::size_t>(c)];
            const bool bothPlain = !out.empty() && c < 0 && !out.back().color;
            if (!sameColor && !bothPlain) {
                out.push_back({});
                if (c >= 0) out.back().color = colors[static_cast<std::size_t>(c)];
            }
            current = c;
        }
        // A segment exists by now because the first character created one. Empty text skips the
        // loop and returns an empty list.
        Utf8::Append(out.back().text, text[i]);
    }
    return out;
}

std::string RichTextResult::PlainUtf8() const { return Utf8::Encode(text); }

}  // namespace engine
