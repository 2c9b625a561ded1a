/*
 * Checks what the program learns about its host: language and locale, local date and time, a
 * stable identifier, model, system and version names, and network reachability. Device is used
 * through static calls that share overrides, a clock and a remembered identifier, so the fixture
 * resets it around each of its tests and points the data folder into a temporary one. The pure
 * conversions, such as locale to language or text to date, are run from tables without the
 * fixture. The other tests steer the queries through environment variables, overrides or a
 * substitute machine-id file, or compare them with the system's own answers.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cctype>
#include <chrono>
#include <ctime>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_tests::ScopedEnv;

class DeviceTest : public ::testing::Test {
  protected:
    // Device and Paths keep their state between tests, so it is cleared on both sides: before,
    // against leftovers of an earlier test, and after, so that later tests do not inherit an
    // override or a data folder inside this temporary one.
    void SetUp() override {
        Device::ResetForTests();
        Paths::SetDataFolder(dir.Path() / "data");
    }
    void TearDown() override {
        Device::ResetForTests();
        Paths::SetDataFolder({});
    }
    testing_support::TempDir dir;
};

// An empty string passes as well, which is why callers also check for a length of 32.
bool IsLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// Pins both the number and the name of each listed language, so reordering the enum or renaming an
// entry fails here. Unknown is 42 and not the last value: Hindi follows it with 43.
TEST(SystemLanguage, ValuesAndNamesMatchThePlatformCodes) {
    struct Entry {
        SystemLanguage language;
        int value;
        const char* name;
    };
    const Entry entries[] = {
        {SystemLanguage::Afrikaans, 0, "Afrikaans"},
        {SystemLanguage::Arabic, 1, "Arabic"},
        {SystemLanguage::Basque, 2, "Basque"},
        {SystemLanguage::Belarusian, 3, "Belarusian"},
        {SystemLanguage::Bulgarian, 4, "Bulgarian"},
        {SystemLanguage::Catalan, 5, "Catalan"},
        {SystemLanguage::Chinese, 6, "Chinese"},
        {SystemLanguage::Czech, 7, "Czech"},
        {SystemLanguage::Danish, 8, "Danish"},
        {SystemLanguage::Dutch, 9, "Dutch"},
        {SystemLanguage::English, 10, "English"},
        {SystemLanguage::Estonian, 11, "Estonian"},
        {SystemLanguage::Faroese, 12, "Faroese"},
        {SystemLanguage::Finnish, 13, "Finnish"},
        {SystemLanguage::French, 14, "French"},
        {SystemLanguage::German, 15, "German"},
        {SystemLanguage::Greek, 16, "Greek"},
        {SystemLanguage::Hebrew, 17, "Hebrew"},
        {SystemLanguage::Hungarian, 18, "Hungarian"},
        {SystemLanguage::Icelandic, 19, "Icelandic"},
        {SystemLanguage::Indonesian, 20, "Indonesian"},
        {SystemLanguage::Italian, 21, "Italian"},
        {SystemLanguage::Japanese, 22, "Japanese"},
        {SystemLanguage::Korean, 23, "Korean"},
        {SystemLanguage::Latvian, 24, "Latvian"},
        {SystemLanguage::Lithuanian, 25, "Lithuanian"},
        {SystemLanguage::Norwegian, 26, "Norwegian"},
        {SystemLanguage::Polish, 27, "Polish"},
        {SystemLanguage::Portuguese, 28, "Portuguese"},
        {SystemLanguage::Romanian, 29, "Romanian"},
        {SystemLanguage::Russian, 30, "Russian"},
        {SystemLanguage::SerboCroatian, 31, "SerboCroatian"},
        {SystemLanguage::Slovak, 32, "Slovak"},
        {SystemLanguage::Slovenian, 33, "Slovenian"},
        {SystemLanguage::Spanish, 34, "Spanish"},
        {SystemLanguage::Swedish, 35, "Swedish"},
        {SystemLanguage::Thai, 36, "Thai"},
        {SystemLanguage::Turkish, 37, "Turkish"},
        {SystemLanguage::Ukrainian, 38, "Ukrainian"},
        {SystemLanguage::Vietnamese, 39, "Vietnamese"},
        {SystemLanguage::ChineseSimplified, 40, "ChineseSimplified"},
        {SystemLanguage::ChineseTraditional, 41, "ChineseTraditional"},
        {SystemLanguage::Unknown, 42, "Unknown"},
        {SystemLanguage::Hindi, 43, "Hindi"},
    };
    for (const Entry& entry : entries) {
        EXPECT_EQ(static_cast<int>(entry.language), entry.value) << entry.name;
        EXPECT_STREQ(SystemLanguageName(entry.language), entry.name);
    }
    // 99 is past the highest listed value, 43, and must fall back to a name instead of failing.
    EXPECT_STREQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

// The first locale decides alone: German followed by English gives German. An empty list counts as
// English but has an empty code. Codes come out in lower case, so "ES" gives "es", and a language
// without a mapping still keeps its code, as "xx" does. The country matters for Chinese, where TW
// and HK select Traditional, while CN or no country selects Simplified.
TEST(DeviceLanguage, LocalesMapToLanguages) {
    struct Case {
        std::vector<LocaleEntry> locales;
        SystemLanguage language;
        std::string code;
    };
    const Case cases[] = {
        {{}, SystemLanguage::English, ""},
        {{{"en", "US"}}, SystemLanguage::English, "en"},
        {{{"de", "DE"}, {"en", ""}}, SystemLanguage::German, "de"},
        {{{"pt", "BR"}}, SystemLanguage::Portuguese, "pt"},
        {{{"ES", "mx"}}, SystemLanguage::Spanish, "es"},
        {{{"zh", "TW"}}, SystemLanguage::ChineseTraditional, "zh"},
        {{{"zh", "HK"}}, SystemLanguage::ChineseTraditional, "zh"},
        {{{"zh", "CN"}}, SystemLanguage::ChineseSimplified, "zh"},
        {{{"zh", ""}}, SystemLanguage::ChineseSimplified, "zh"},
        {{{"ja", "JP"}}, SystemLanguage::Japanese, "ja"},
        {{{"ko", "KR"}}, SystemLanguage::Korean, "ko"},
        {{{"nb", "NO"}}, SystemLanguage::Norwegian, "nb"},
        {{{"sr", "RS"}}, SystemLanguage::SerboCroatian, "sr"},
        {{{"hu", "HU"}}, SystemLanguage::Hungarian, "hu"},
        // Hindi is found through the locale code, as the kit's localization expects.
        {{{"hi", "IN"}, {"en", "IN"}}, SystemLanguage::Unknown, "hi"},
        {{{"xx", ""}}, SystemLanguage::Unknown, "xx"},
    };
    for (const Case& c : cases) {
        const std::string label = c.locales.empty() ? "<none>" : c.locales.front().language;
        EXPECT_EQ(Device::LanguageFromLocales(c.locales), c.language) << label;
        EXPECT_EQ(Device::LanguageCodeFromLocales(c.locales), c.code) << label;
    }
}

TEST_F(DeviceTest, SystemLanguageComesFromLangAndLanguage) {
    struct Case {
        std::optional<std::string> lang;
        std::optional<std::string> language;
        SystemLanguage expected;
        std::string code;
    };
    // C and POSIX name no language, so they are passed over: "C" with "POSIX:fr_FR:fr_FR" ends at
    // French, the first usable entry of the colon-separated list. If nothing usable remains, the
    // result is English with an empty code, the same as for an empty locale list.
    const Case cases[] = {
        {"de_DE.UTF-8", std::nullopt, SystemLanguage::German, "de"},
        {"C.UTF-8", std::nullopt, SystemLanguage::English, ""},
        {"POSIX", std::nullopt, SystemLanguage::English, ""},
        {"C", "POSIX:fr_FR:fr_FR", SystemLanguage::French, "fr"},
        {"zh_TW.UTF-8", std::nullopt, SystemLanguage::ChineseTraditional, "zh"},
        {"hi_IN.UTF-8", std::nullopt, SystemLanguage::Unknown, "hi"},
        {"C.UTF-8", "hi_IN:en_US", SystemLanguage::Unknown, "hi"},
        // SDL lists LANG before LANGUAGE.
        {"en_US.UTF-8", "de_DE:fr", SystemLanguage::English, "en"},
        {std::nullopt, std::nullopt, SystemLanguage::English, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("<unset>") + " / " + c.language.value_or("<unset>"));
        // Both variables are controlled in each case, even when one is to be unset, because either
        // can decide the result and a value from the developer's shell would otherwise leak in.
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv language("LANGUAGE", c.language);
        EXPECT_EQ(Device::GetSystemLanguage(), c.expected);
        EXPECT_EQ(Device::DefaultLocaleLanguageCode(), c.code);
    }
}

TEST_F(DeviceTest, PreferredLocalesDropPosixAndDuplicates) {
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    // French with country FR now appears three times across the two variables and must survive
    // once, at the front, because LANG is listed first.
    ScopedEnv language("LANGUAGE", "C:POSIX:fr_FR:fr_FR:de");
    const auto locales = Device::PreferredLocales();
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front().language, "fr");
    EXPECT_EQ(locales.front().country, "FR");
    // Language codes are reported in lower case, hence "c" and "posix". Each pair is compared
    // once, and two entries are duplicates only if language and country both match, so one
    // language with two countries is allowed.
    for (std::size_t i = 0; i < locales.size(); ++i) {
        EXPECT_NE(locales[i].language, "c");
        EXPECT_NE(locales[i].language, "posix");
        for (std::size_t j = i + 1; j < locales.size(); ++j) {
            EXPECT_FALSE(locales[i].language == locales[j].language &&
                         locales[i].country == locales[j].country);
        }
    }
}

TEST_F(DeviceTest, OverridesReplaceTheRealQueriesUntilReset) {
    // The real answer is German, which differs from the overrides below, so the checks can tell
    // which source was used.
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    ScopedEnv language("LANGUAGE", std::nullopt);
    // Unknown is a value like the others here: overriding with it must not be taken as having no
    // override.
    Device::OverrideSystemLanguage(SystemLanguage::Unknown);
    Device::OverrideLocaleLanguageCode("hi");
    Device::OverrideNetworkReachable(false);
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Device::DefaultLocaleLanguageCode(), "hi");
    EXPECT_FALSE(Device::IsNetworkReachable());
    Device::OverrideNetworkReachable(true);
    EXPECT_TRUE(Device::IsNetworkReachable());
    Device::ResetForTests();
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::German);
    EXPECT_EQ(Device::DefaultLocaleLanguageCode(), "de");
}

TEST(DeviceDate, ParseDateAcceptsRealDaysOnly) {
    struct Case {
        const char* text;
        bool valid;
        int year, month, day;
    };
    // The accepted form is exactly four, two and two digits joined by hyphens, without padding or
    // trailing text. "+024-01-01" has the right length, but a sign is not a digit. Leap days
    // follow the Gregorian rule: 2000 is divisible by 400 and has a 29 February, while 1900 is
    // divisible by 100 only and has none. Year 0 is refused; year 1 is the earliest accepted here.
    const Case cases[] = {
        {"2024-02-29", true, 2024, 2, 29},
        {"2000-02-29", true, 2000, 2, 29},
        {"1999-12-31", true, 1999, 12, 31},
        {"0001-01-01", true, 1, 1, 1},
        {"2023-02-29", false, 0, 0, 0},
        {"1900-02-29", false, 0, 0, 0},
        {"2024-04-31", false, 0, 0, 0},
        {"2024-13-01", false, 0, 0, 0},
        {"2024-00-10", false, 0, 0, 0},
        {"2024-01-00", false, 0, 0, 0},
        {"0000-01-01", false, 0, 0, 0},
        {"2024-1-01", false, 0, 0, 0},
        {"2024/01/01", false, 0, 0, 0},
        {" 2024-01-01", false, 0, 0, 0},
        {"2024-01-01x", false, 0, 0, 0},
        {"+024-01-01", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"yyyy-mm-dd", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto date = Device::ParseDate(c.text);
        ASSERT_EQ(date.has_value(), c.valid) << c.text;
        // The assertion above has already matched presence with expectation, so an empty result
        // here is an expected refusal with no fields to compare.
        if (!date) continue;
        EXPECT_EQ(date->year, c.year) << c.text;
        EXPECT_EQ(date->month, c.month) << c.text;
        EXPECT_EQ(date->day, c.day) << c.text;
    }
}

TEST_F(DeviceTest, DateOverrideGivesNoonPlusClockSeconds) {
    double seconds = 0;
    // The clock reads the local variable by reference, so assigning to seconds in the loop moves
    // the time without installing a new clock.
    Device::SetClock([&seconds] { return seconds; });
    ASSERT_TRUE(Device::SetDateOverride(2024, 2, 29));
    struct Case {
        double clock;
        LocalDateTime expected;
    };
    // 2024-02-29 was a Thursday, the 60th day of a leap year.
    const Case cases[] = {
        {0.0, {2024, 2, 29, 12, 0, 0, 60, 4}},       {3661.9, {2024, 2, 29, 13, 1, 1, 60, 4}},
        {-5.0, {2024, 2, 29, 12, 0, 0, 60, 4}},      {12 * 3600.0 - 1, {2024, 2, 29, 23, 59, 59, 60, 4}},
        {12 * 3600.0, {2024, 3, 1, 0, 0, 0, 61, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        seconds = c.clock;
        const LocalDateTime now = Device::LocalNow();
        EXPECT_EQ(now.year, c.expected.year);
        EXPECT_EQ(now.month, c.expected.month);
        EXPECT_EQ(now.day, c.expected.day);
        EXPECT_EQ(now.hour, c.expected.hour);
        EXPECT_EQ(now.minute, c.expected.minute);
        EXPECT_EQ(now.second, c.expected.second);
        EXPECT_EQ(now.dayOfYear, c.expected.dayOfYear);
        EXPECT_EQ(now.dayOfWeek, c.expected.dayOfWeek);
    }
    EXPECT_FALSE(Device::SetDateOverride(2023, 2, 29));
    seconds = 0;
    EXPECT_EQ(Device::LocalNow().day, 29);  // the invalid day changed nothing
}

TEST_F(DeviceTest, OverriddenCalendarAgreesWithTheStandardLibrary) {
    using namespace std::chrono;
    // A clock fixed at 0 keeps the time at noon, so the date read back is the very day that was
    // set.
    Device::SetClock([] { return 0.0; });
    // The range runs from March 1915 to October 2024, with leap years on the way. A stride of 37
    // days is five weeks and two days, so successive samples shift by two weekdays and reach all
    // seven.
    for (int offset = -20000; offset <= 20000; offset += 37) {
        const sys_days day = sys_days{1970y / January / 1} + days{offset};
        const year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        ASSERT_TRUE(Device::SetDateOverride(y, m, d));
        const LocalDateTime now = Device::LocalNow();
        // The difference is 0 on 1 January, whereas dayOfYear counts from 1, hence the added day.
        const int dayOfYear = (day - sys_days{ymd.year() / January / 1}).count() + 1;
        ASSERT_EQ(now.dayOfYear, dayOfYear) << y << "-" << m << "-" << d;
        // c_encoding numbers the days from Sunday as 0 to Saturday as 6, and dayOfWeek has to use
        // the same numbering.
        ASSERT_EQ(now.dayOfWeek, static_cast<int>(weekday{day}.c_encoding())) << y << "-" << m << "-" << d;
        // Packs the date into one number, such as 20240229, so one comparison covers year, month
        // and day.
        ASSERT_EQ(now.year * 10000 + now.month * 100 + now.day, y * 10000 + m * 100 + d);
    }
}

TEST_F(DeviceTest, RealLocalTimeIsTodayInLocalTime) {
    // The clock is read on both sides of the call, because an hour, day or year may turn in
    // between; agreement with either reading is enough. The tm fields need shifting: tm_year
    // counts from 1900 and tm_yday from 0.
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = Device::LocalNow();
    const std::time_t after = std::time(nullptr);
    std::tm a{}, b{};
    localtime_r(&before, &a);
    localtime_r(&after, &b);
    const bool matchesBefore =
        now.year == a.tm_year + 1900 && now.dayOfYear == a.tm_yday + 1 && now.hour == a.tm_hour;
    const bool matchesAfter =
        now.year == b.tm_year + 1900 && now.dayOfYear == b.tm_yday + 1 && now.hour == b.tm_hour;
    EXPECT_TRUE(matchesBefore || matchesAfter);
    EXPECT_EQ(now.dayOfWeek, matchesAfter ? b.tm_wday : a.tm_wday);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_LE(now.second, 59);
}

TEST_F(DeviceTest, IdentifierDerivesFromMachineIdWithoutRevealingIt) {
    const std::string rawId = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "machine-id", rawId + "\n"));
    ASSERT_TRUE(
        Files::WriteTextAtomic(dir.Path() / "other-machine-id", "fedcba9876543210fedcba9876543210\n"));

    Device::SetMachineIdPathForTests(dir.Path() / "machine-id");
    const std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsLowerHex(id)) << id;
    EXPECT_NE(id, rawId);
    // The first repeat may be answered from memory. The second, after the path is set again, has
    // to be worked out from the file anew, and the same result shows that it depends on the file's
    // content and not on chance.
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);
    Device::SetMachineIdPathForTests(dir.Path() / "machine-id");  // forgets the remembered id
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);
    // With a usable machine id nothing is stored; the device-id file belongs to the fallback
    // tested below.
    EXPECT_FALSE(Files::Exists(dir.Path() / "data" / "device-id"));

    Device::SetMachineIdPathForTests(dir.Path() / "other-machine-id");
    EXPECT_NE(Device::DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, IdentifierWithoutMachineIdIsRandomAndKeptInDataFolder) {
    Device::SetMachineIdPathForTests(dir.Path() / "missing-machine-id");
    const std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsLowerHex(id)) << id;
    const auto stored = Files::ReadText(dir.Path() / "data" / "device-id");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, id + "\n");

    // Setting the path drops the remembered identifier, so this match can only come from the file
    // in the data folder.
    Device::SetMachineIdPathForTests(dir.Path() / "missing-machine-id");
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);

    // A damaged file is replaced by a fresh identifier.
    ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "data" / "device-id", "not-an-id"));
    Device::SetMachineIdPathForTests(dir.Path() / "missing-machine-id");
    // Created before the query so that it is listening when the damaged file is noticed and the
    // warning is logged.
    platform_tests::LogRecorder recorder;
    const std::string fresh = Device::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    // The replacement is also written back, otherwise the next start would find the damaged text
    // again and produce yet another identifier.
    EXPECT_EQ(Files::ReadText(dir.Path() / "data" / "device-id"), fresh + "\n");
    EXPECT_TRUE(recorder.Has(LogLevel::Warning, {"device-id"}));
}

TEST_F(DeviceTest, DescriptionsNameTheMachineAndVersion) {
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    EXPECT_EQ(Device::DeviceModel(), std::string("Desktop ") + name.machine);
    const std::string system = Device::OperatingSystem();
    // rfind with position 0 can match only at the very start, so this is a prefix test: more text
    // may follow the kernel name and release.
    EXPECT_EQ(system.rfind(std::string(name.sysname) + " " + name.release, 0), 0u) << system;
    EXPECT_EQ(Device::AppVersion(), BACKSWING_VERSION);
    EXPECT_FALSE(Device::AppVersion().empty());
}

// Whether a network is reachable depends on the machine running the test, so neither answer is
// demanded, only that two queries in a row agree.
TEST_F(DeviceTest, RealReachabilityQueryAnswersConsistently) {
    const bool first = Device::IsNetworkReachable();
    EXPECT_EQ(Device::IsNetworkReachable(), first);
}

}  // namespace
}  // namespace engine
