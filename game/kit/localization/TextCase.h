#pragma once
// Upper and lower case of UTF-8 text for the scripts the game's languages use: Latin (Latin-1,
// Latin Extended-A/B and Additional, full-width), Greek and Cyrillic. Scripts without case
// (CJK, Arabic, Devanagari, ...) and malformed bytes pass through unchanged.
#include <string>

#include "game/kit/localization/QuilloKitLanguages.h"

namespace QuilloKitSpace {

class TextCase {
public:
    // Upper case; German ß becomes "SS". In Turkish, i becomes İ (dotted capital).
    static std::string ToUpper(const std::string& text, QuilloKitLanguages language = QuilloKitLanguages::English);
    // Lower case; İ becomes i. In Turkish, I becomes ı (dotless small).
    static std::string ToLower(const std::string& text, QuilloKitLanguages language = QuilloKitLanguages::English);

    // The simple case mapping of one code point (no language rules, ß unchanged).
    static char32_t UpperOf(char32_t c);
    static char32_t LowerOf(char32_t c);
};

}  // namespace QuilloKitSpace
