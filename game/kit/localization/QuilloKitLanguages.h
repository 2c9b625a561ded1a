#pragma once
// The kit's languages. The values are the platform's system-language codes (engine::SystemLanguage),
// so a device language converts by value: never renumber them.
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace QuilloKitSpace {

enum class QuilloKitLanguages : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hungarian = 18,  // the correctly spelt second name of Hugarian
    Hindi = 43,
};

// The enumerator's name as written in the enumeration ("Swedish", "ChineseTraditional"); value 18
// reads "Hugarian", its first name. Values outside the list read as their number.
std::string QuilloKitLanguageName(QuilloKitLanguages language);

// The kit language with the same value as the device's system language.
QuilloKitLanguages FromSystemLanguage(engine::SystemLanguage language);

}  // namespace QuilloKitSpace
