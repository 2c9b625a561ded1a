/*
 * Names languages by using the enum's number as a table index, and converts the platform's
 * language by carrying its number over. Both depend on numbering, so a value inserted or moved in
 * one place has to be matched in the others.
 */
#include "game/kit/localization/QuilloKitLanguages.h"

#include <array>

namespace QuilloKitSpace {

namespace {

// Indexed by value; Hungarian shares 18 with Hugarian and so has no slot of its own.
constexpr std::array<const char*, 44> kNames = {
    "Afrikaans",  "Arabic",     "Basque",      "Belarusian",    "Bulgarian",         "Catalan",
    "Chinese",    "Czech",      "Danish",      "Dutch",         "English",           "Estonian",
    "Faroese",    "Finnish",    "French",      "German",        "Greek",             "Hebrew",
    "Hugarian",   "Icelandic",  "Indonesian",  "Italian",       "Japanese",          "Korean",
    "Latvian",    "Lithuanian", "Norwegian",   "Polish",        "Portuguese",        "Romanian",
    "Russian",    "SerboCroatian", "Slovak",   "Slovenian",     "Spanish",           "Swedish",
    "Thai",       "Turkish",    "Ukrainian",   "Vietnamese",    "ChineseSimplified", "ChineseTraditional",
    "Unknown",    "Hindi",
};

}  // namespace

std::string QuilloKitLanguageName(QuilloKitLanguages language) {
    const int value = static_cast<int>(language);
    // Both ends are checked before indexing: 43 gives "Hindi", while 44 or -1 comes back as its
    // digits.
    if (value >= 0 && value < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

QuilloKitLanguages FromSystemLanguage(engine::SystemLanguage language) {
    // Nothing is looked up or checked, so the two enums must give a language the same number.
    return static_cast<QuilloKitLanguages>(static_cast<int>(language));
}

}  // namespace QuilloKitSpace
