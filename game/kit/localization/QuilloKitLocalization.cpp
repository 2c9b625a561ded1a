/*
 * Keeps the text table and the display language as static state shared by its callers. Setup fills
 * the table and picks the language, OverrideLanguage changes the language and notifies
 * subscribers, and GetLocalizedText reads both. Texts are stored raw; values and escapes are
 * handled at each lookup, so a language change needs no rebuild.
 */
#include "game/kit/localization/QuilloKitLocalization.h"

#include <algorithm>
#include <exception>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

namespace {

using Lang = QuilloKitLanguages;

// Replaces every occurrence of from in text; from is never empty here.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps past the inserted text, since a value that contains the marker would otherwise be
        // replaced without end. In "a{1}b" with "xy" the match is at 1 and the search resumes at
        // 3.
        at += to.size();
    }
}

// The configuration stores line breaks and tabs escaped as backslash + n and backslash + t.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before another letter, is copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Setup fills a row for exactly these languages, so a change here needs the same change there.
const std::vector<QuilloKitLanguages> QuilloKitLocalization::supportedLanguages = {
    Lang::Arabic,  Lang::German,  Lang::English,    Lang::French,  Lang::Italian,
    Lang::Japanese, Lang::Korean, Lang::Portuguese, Lang::Russian, Lang::Spanish,
    Lang::Turkish, Lang::Chinese, Lang::ChineseTraditional, Lang::ChineseSimplified, Lang::Hindi,
};

QuilloKitLanguages QuilloKitLocalization::DeviceLanguage() {
    Lang language = FromSystemLanguage(engine::Device::GetSystemLanguage());
    if (language == Lang::Unknown) {
        // The platform lists Hindi as no language of its own; only the locale code tells it apart.
        std::string code;
        try {
            code = engine::Device::DefaultLocaleLanguageCode();
        } catch (const std::exception& exception) {
            engine::Log::Error(std::string("Default locale language code exception: ") + exception.what());
        }
        // If the lookup threw, the code is still empty and the choice is English.
        language = code == "hi" ? Lang::Hindi : Lang::English;
    }
    return language;
}

void QuilloKitLocalization::Setup(const std::vector<LocalizationData>& localizationDatas) {
    localizationTexts.clear();

    currentLanguage = DeviceLanguage();
    if (!IsSupported(currentLanguage)) {
        // Logged before the switch so that the message names the rejected language.
        engine::Log::Warning("Lanugage: " + QuilloKitLanguageName(currentLanguage) +
                             " is not supported! Changing to English!");
        currentLanguage = Lang::English;
    }

    // Thirteen columns serve fifteen languages, as zh fills three entries. An empty column is
    // stored as an empty text, so that language still counts as present in the row.
    for (const LocalizationData& data : localizationDatas) {
        // Assigning a fresh row drops the earlier one with the same code.
        localizationTexts[data.code] = {
            {Lang::Arabic, data.ar},
            {Lang::German, data.de},
            {Lang::English, data.en},
            {Lang::French, data.fr},
            {Lang::Italian, data.it},
            {Lang::Japanese, data.jp},
            {Lang::Korean, data.ko},
            {Lang::Portuguese, data.pt},
            {Lang::Russian, data.ru},
            {Lang::Spanish, data.sp},
            {Lang::Turkish, data.tr},
            {Lang::Chinese, data.zh},
            {Lang::ChineseTraditional, data.zh},
            {Lang::ChineseSimplified, data.zh},
            {Lang::Hindi, data.hi},
        };
    }
}

void QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages language) {
    // Set before the callbacks run, because they look up their texts in the new language.
    currentLanguage = language;
    // A callback may subscribe or unsubscribe others: walk the ids present now and skip any that
    // went away meanwhile.
    std::vector<int> ids;
    ids.reserve(onLanguageChanged.size());
    for (const Subscription& s : onLanguageChanged) ids.push_back(s.id);
    for (int id : ids) {
        // Searched afresh for each id, because a callback that changes the vector can invalidate
        // iterators.
        auto it = std::find_if(onLanguageChanged.begin(), onLanguageChanged.end(),
                               [id](const Subscription& s) { return s.id == id; });
        if (it == onLanguageChanged.end()) continue;
        Callback callback = it->callback;  // a copy: the callback may unsubscribe itself
        if (callback) callback();
    }
}

std::string QuilloKitLocalization::GetLocalizedText(const std::string& key, const std::optional<std::string>& val1,
                                                    const std::optional<std::string>& val2,
                                                    const std::optional<std::string>& val3,
                                                    const std::optional<std::string>& val4,
                                                    const std::optional<std::string>& val5) {
    // Cleared on each call, so the flag speaks only for the latest lookup and has to be read
    // before the next one.
    keyNotFound = false;
    const auto row = localizationTexts.find(key);
    if (row == localizationTexts.end()) {
        keyNotFound = true;
        return "NOT FOUND[" + key + "]";
    }

    const auto& texts = row->second;
    auto text_it = texts.find(currentLanguage);
    // Reached for a language that Setup does not fill, such as Dutch set through OverrideLanguage.
    if (text_it == texts.end()) text_it = texts.find(Lang::English);
    std::string text = text_it != texts.end() ? text_it->second : std::string();

    const std::optional<std::string>* values[] = {&val1, &val2, &val3, &val4, &val5};
    for (int n = 1; n <= 5; ++n) {
        const auto& value = *values[n - 1];
        // An absent value leaves its marker in the text, while a given but empty one removes it.
        if (value) ReplaceAll(text, "{" + std::to_string(n) + "}", *value);
    }
    // Comes after the substitution, so escapes inside the values are turned as well.
    return Unescape(text);
}

bool QuilloKitLocalization::NoLocalizationKey(const std::string& key) {
    return localizationTexts.find(key) == localizationTexts.end();
}

bool QuilloKitLocalization::IsSupported(QuilloKitLanguages language) {
    return std::find(supportedLanguages.begin(), supportedLanguages.end(), language) != supportedLanguages.end();
}

int QuilloKitLocalization::SubscribeLanguageChanged(Callback callback) {
    // Ids start at 1, which lets QuilloKitLocalizationText use 0 for "not subscribed".
    const int id = nextSubscriptionId++;
    onLanguageChanged.push_back({id, std::move(callback)});
    return id;
}

void QuilloKitLocalization::UnsubscribeLanguageChanged(int id) {
    std::erase_if(onLanguageChanged, [id](const Subscription& s) { return s.id == id; });
}

// The id counter is left running, so an id kept from before cannot remove a later subscription.
void QuilloKitLocalization::Reset() {
    currentLanguage = Lang::English;
    localizationTexts.clear();
    keyNotFound = false;
    onLanguageChanged.clear();
}

}  // namespace QuilloKitSpace
