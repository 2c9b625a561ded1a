#pragma once
// The game's text table: for every text key one text per supported language. The table comes with
// each configuration document the kit applies (Setup), the display language follows the device
// with an English fallback, and texts are answered with {1}..{5} substitution.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/kit/localization/LocalizationData.h"
#include "game/kit/localization/QuilloKitLanguages.h"

namespace QuilloKitSpace {

class QuilloKitLocalization {
public:
    using Callback = std::function<void()>;

    // --- table and language ---
    // Rebuilds the table from the records (a later record with the same code replaces an earlier
    // one) and chooses the language from the device, English when it is not supported. Does not
    // call OnLanguageChanged and drops any language set by OverrideLanguage.
    static void Setup(const std::vector<LocalizationData>& localizationDatas);
    // Sets the display language (not checked against supportedLanguages) and calls every
    // OnLanguageChanged callback.
    static void OverrideLanguage(QuilloKitLanguages language);

    // --- texts ---
    // The text of key in the current language (English when the row lacks that language), each
    // given value put in for {1}..{5}, escaped \n and \t turned into a line break and a tab.
    // "NOT FOUND[key]" and keyNotFound set when the table has no row for key.
    static std::string GetLocalizedText(const std::string& key,
                                        const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);
    // True when the table has no row for key.
    static bool NoLocalizationKey(const std::string& key);
    // True when language is one the table can hold.
    static bool IsSupported(QuilloKitLanguages language);

    // --- OnLanguageChanged ---
    // Adds a callback run after every OverrideLanguage; the id is for UnsubscribeLanguageChanged.
    static int SubscribeLanguageChanged(Callback callback);
    // Removes a callback; an unknown id is ignored. Safe from inside a callback.
    static void UnsubscribeLanguageChanged(int id);

    // Back to the state at process start: empty table, English, no callbacks (tests use it).
    static void Reset();

    // --- the state, as the rest of the kit reads it ---
    static inline QuilloKitLanguages currentLanguage = QuilloKitLanguages::English;
    static inline std::unordered_map<std::string, std::map<QuilloKitLanguages, std::string>> localizationTexts;
    static const std::vector<QuilloKitLanguages> supportedLanguages;
    static inline bool keyNotFound = false;

private:
    static QuilloKitLanguages DeviceLanguage();

    struct Subscription {
        int id;
        Callback callback;
    };
    static inline std::vector<Subscription> onLanguageChanged;
    static inline int nextSubscriptionId = 1;
};

}  // namespace QuilloKitSpace
