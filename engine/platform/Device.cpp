/*
 * Answers questions about the machine and its user from SDL and the operating system. The methods
 * share one DeviceState, where an override that has been set wins over the real query. Its mutex
 * is held only while fields are copied or changed, and is released before slow queries and before
 * the injected clock is called. Only the device identifier is remembered between calls; locales,
 * interfaces and time are read afresh each time. Under a date override, time is computed by
 * turning the day into a day count, adding elapsed seconds and converting back.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"

namespace engine {

namespace {

// Keys the machine-id hash so our identifier cannot be matched with another program's.
constexpr const char* kDeviceIdPurpose = "Backswing device identifier";

// Set during static initialization and used as the zero of the default clock. A steady clock keeps
// elapsed time unaffected when the system time is changed.
const auto processStart = std::chrono::steady_clock::now();

// The mutex guards all the other fields. An empty optional, a null clock or an empty path means
// there is no override; an empty deviceId means the identifier has not been worked out yet.
struct DeviceState {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<std::string> localeCode;
    std::optional<bool> reachable;
    std::optional<CalendarDate> date;
    std::function<double()> clock;
    std::filesystem::path machineIdPath;
    std::optional<std::string> deviceId;
};

// The local static is built on first use, so the state is ready even for a caller running during
// static initialization.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char outside ASCII can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here: substr with npos as its start would throw.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Accepts capitals as well, so a caller that needs one spelling lowers the text first.
bool IsHex32(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// Days since 1970-01-01 of a civil date, and back (valid far beyond years 1..9999).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, which puts the leap day at the end of the year; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, always 146097 days. Integer division truncates toward zero, so negative
    // years are shifted first to round down: -1 becomes -400 / 400 = -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months are renumbered from March = 0, and (153 * month + 2) / 5 gives the days before each:
    // 0 for March, 31 for April, 61 for May, 306 for January. Adding -3 to an unsigned month wraps
    // around and still yields m - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, y is 1969,
    // era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Undoes DaysFromCivil step by step, with the same March-based years and 400-year eras.
CalendarDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460 is the 29 February that ends year
    // 3: (1460 - 1) / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: doy 306 gives 1532 / 153 = 10, which the line for m turns into
    // January.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfYear(int year, int month, int day) {
    return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            DaysFromCivil(year, 1, 1)) +
           1;
}

// Expects a lowercase language and an uppercase country. The country matters for Chinese alone: zh
// with TW is Traditional, while zh with no country is Simplified. Both the older codes iw and in
// and their successors he and id are listed, since either may be reported.
SystemLanguage LanguageOfCode(const std::string& language, const std::string& country) {
    static const std::map<std::string, SystemLanguage> table = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    if (language == "zh") {
        const bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    const auto it = table.find(language);
    return it != table.end() ? it->second : SystemLanguage::Unknown;
}

std::optional<std::string> ReadMachineId(const std::filesystem::path& overridePath) {
    std::vector<std::filesystem::path> candidates;
    // An override replaces the system locations instead of joining them, so a missing override
    // file yields nullopt and not the real machine's id.
    if (!overridePath.empty()) {
        candidates.push_back(overridePath);
    } else {
        candidates = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    }
    for (const auto& path : candidates) {
        const auto text = Files::ReadText(path);
        if (!text) continue;
        const std::string id = Trim(*text);
        // systemd writes "uninitialized" before a machine has its id; hashing that word would give
        // such machines the same identifier.
        if (!id.empty() && id != "uninitialized") return id;
    }
    return std::nullopt;
}

std::string RandomHex32() {
    std::random_device device;
    std::string hex;
    static const char* digits = "0123456789abcdef";
    // Four 32-bit words of eight digits each make 32 digits. The lowest digit comes first, so
    // 0x1234abcd is written as dcba4321.
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = device();
        for (int j = 0; j < 8; ++j, word >>= 4) hex.push_back(digits[word & 0xf]);
    }
    return hex;
}

std::string StoredOrNewDeviceId() {
    const std::filesystem::path folder = Paths::DataFolder();
    if (folder.empty()) {
        Log::Warning("No data folder: the device identifier lasts for this run only");
        return RandomHex32();
    }
    const std::filesystem::path file = folder / "device-id";
    if (const auto text = Files::ReadText(file)) {
        // Trimming drops the newline written with the id, and lowering gives one spelling even if
        // the file was edited by hand.
        const std::string id = Lower(Trim(*text));
        if (IsHex32(id)) return id;
        Log::Warning("The device identifier file " + file.string() + " is invalid; making a new identifier");
    }
    const std::string id = RandomHex32();
    std::string why;
    // A failed write is not fatal: the new id is still returned, but a later run will not find it
    // and will make another.
    if (!Files::WriteTextAtomic(file, id + "\n", &why)) {
        Log::Warning("Cannot keep the device identifier: " + why);
    }
    return id;
}

}  // namespace

// --- Language ---

std::vector<LocaleEntry> Device::PreferredLocales() {
    std::vector<LocaleEntry> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return locales;
    // SDL ends the array with an entry whose language is null. The strings are copied into each
    // LocaleEntry because SDL_free below releases the list.
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
        LocaleEntry locale{Lower(entry->language), entry->country != nullptr ? Upper(entry->country) : ""};
        if (locale.language.empty() || locale.language == "c" || locale.language == "posix") continue;
        // Language and country are compared together, so en with US and en with GB both stay. The
        // first occurrence is kept, which preserves the user's order of preference.
        const bool seen = std::any_of(locales.begin(), locales.end(), [&](const LocaleEntry& other) {
            return other.language == locale.language && other.country == locale.country;
        });
        if (!seen) locales.push_back(std::move(locale));
    }
    SDL_free(list);
    return locales;
}

SystemLanguage Device::LanguageFromLocales(const std::vector<LocaleEntry>& locales) {
    // Only the first entry is ever consulted: if its language is not in the table the result is
    // Unknown, even when a later entry would match.
    if (locales.empty()) return SystemLanguage::English;
    return LanguageOfCode(Lower(locales.front().language), Upper(locales.front().country));
}

std::string Device::LanguageCodeFromLocales(const std::vector<LocaleEntry>& locales) {
    return locales.empty() ? "" : Lower(locales.front().language);
}

SystemLanguage Device::GetSystemLanguage() {
    {
        // This override and the one for the locale code are independent: setting the language does
        // not change what DefaultLocaleLanguageCode returns.
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.language) return *state.language;
    }
    return LanguageFromLocales(PreferredLocales());
}

std::string Device::DefaultLocaleLanguageCode() {
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.localeCode) return *state.localeCode;
    }
    return LanguageCodeFromLocales(PreferredLocales());
}

// --- Network ---

bool Device::IsNetworkReachable() {
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.reachable) return *state.reachable;
    }
    ifaddrs* interfaces = nullptr;
    // A failed query counts as unreachable.
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is checked before
        // the family is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        // Other families, such as link-layer entries, do not show that the interface has an IP
        // address.
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        // IFF_UP says the interface is enabled and IFF_RUNNING that it is operational; an enabled
        // port with no cable usually has only the first. The loop stops at the first match.
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return reachable;
}

// --- Date and time ---

LocalDateTime Device::LocalNow() {
    std::optional<CalendarDate> date;
    std::function<double()> clock;
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        // Date and clock are copied under one lock so they belong together. The clock runs later
        // without the lock, so it may call Device itself without deadlock.
        date = state.date;
        clock = state.clock;
    }
    LocalDateTime now;
    if (!date) {
        // Without a date override the injected clock is ignored and the system time is used.
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        // std::tm counts years from 1900 and both months and days of the year from 0.
        now.year = local.tm_year + 1900;
        now.month = local.tm_mon + 1;
        now.day = local.tm_mday;
        now.hour = local.tm_hour;
        now.minute = local.tm_min;
        now.second = std::min(local.tm_sec, 59);  // a leap second reads as :59
        now.dayOfYear = local.tm_yday + 1;
        now.dayOfWeek = local.tm_wday;
        return now;
    }
    double elapsed =
        clock ? clock()
              : std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    // NaN, infinite or negative clock readings count as zero. The cap below keeps the conversion
    // to an integer in range and the resulting year, some 31,700 years on at most, within an int.
    if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
    elapsed = std::min(elapsed, 1e12);
    // Past midnight the day rolls over, so long headless runs still see a consistent calendar.
    const std::int64_t total = 12 * 3600 + static_cast<std::int64_t>(std::floor(elapsed));
    // Whole days in total move the date and the remainder gives the time. With 50000 seconds
    // elapsed, total is 93200: one day and 6800 seconds, so the next day at 01:53:20.
    const std::int64_t days =
        DaysFromCivil(date->year, static_cast<unsigned>(date->month), static_cast<unsigned>(date->day)) +
        total / 86400;
    const std::int64_t secondOfDay = total % 86400;
    const CalendarDate day = CivilFromDays(days);
    now.year = day.year;
    now.month = day.month;
    now.day = day.day;
    now.hour = static_cast<int>(secondOfDay / 3600);
    now.minute = static_cast<int>(secondOfDay / 60 % 60);
    now.second = static_cast<int>(secondOfDay % 60);
    now.dayOfYear = DayOfYear(day.year, day.month, day.day);
    // Adding 7 keeps the remainder positive for days before 1970, and 4 makes day 0 a Thursday.
    // Day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    now.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    return now;
}

bool Device::SetDateOverride(int year, int month, int day) {
    // Checking here is what lets LocalNow convert the stored month and day to unsigned without
    // testing them again.
    if (!IsValidDate(year, month, day)) return false;
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.date = CalendarDate{year, month, day};
    return true;
}

void Device::ClearDateOverride() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // The clock stays in place, so a later date override uses it again.
    state.date.reset();
}

void Device::SetClock(std::function<double()> secondsSinceStart) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(secondsSinceStart);
}

bool Device::IsValidDate(int year, int month, int day) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes lengths.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int length = lengths[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    return day <= length;
}

std::optional<CalendarDate> Device::ParseDate(const std::string& text) {
    // The exact length makes every fixed index below valid, and rejects short forms such as
    // 2024-2-29.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Accepts digits alone, so signs and spaces fail. At most four digits are read, so value
    // cannot overflow.
    auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || !IsValidDate(*year, *month, *day)) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

// --- Identity ---

std::string Device::DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "Desktop";
    return std::string("Desktop ") + name.machine;
}

std::string Device::DeviceUniqueIdentifier() {
    DeviceState& state = State();
    std::filesystem::path machineIdPath;
    {
        std::lock_guard lock(state.mutex);
        // A remembered identifier skips the file reads and the hash.
        if (state.deviceId) return *state.deviceId;
        machineIdPath = state.machineIdPath;
    }
    std::string id;
    if (const auto machineId = ReadMachineId(machineIdPath)) {
        // The hash has 64 hex digits, of which the first 32 are kept. Changing the purpose text,
        // the argument order or the length would change the identifier of every machine that has a
        // machine id.
        id = Sha256::Hex(Sha256::Hmac(*machineId, kDeviceIdPurpose)).substr(0, 32);
    } else {
        id = StoredOrNewDeviceId();
    }
    std::lock_guard lock(state.mutex);
    // Two threads may both get here with different random ids. The first one stored wins and both
    // return it.
    if (!state.deviceId) state.deviceId = id;
    return *state.deviceId;
}

std::string Device::OperatingSystem() {
    std::string description;
    utsname name{};
    if (uname(&name) == 0) description = std::string(name.sysname) + " " + name.release;
    if (const auto release = Files::ReadText("/etc/os-release")) {
        std::istringstream lines(*release);
        std::string line;
        while (std::getline(lines, line)) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string pretty = Trim(line.substr(12));
            // Only a matching pair of quotes is removed; the size check stops a lone quote from
            // counting as both ends.
            if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') &&
                pretty.back() == pretty.front()) {
                pretty = pretty.substr(1, pretty.size() - 2);
            }
            if (!pretty.empty()) description += (description.empty() ? "" : " ") + pretty;
            break;
        }
    }
    return description.empty() ? "Unknown" : description;
}

std::string Device::AppVersion() {
    return BACKSWING_VERSION;
}

// --- Test overrides ---

void Device::OverrideSystemLanguage(std::optional<SystemLanguage> language) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.language = language;
}

void Device::OverrideLocaleLanguageCode(std::optional<std::string> code) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.localeCode = std::move(code);
}

void Device::OverrideNetworkReachable(std::optional<bool> reachable) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.reachable = reachable;
}

void Device::SetMachineIdPathForTests(const std::filesystem::path& path) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.machineIdPath = path;
    // Forgets the identifier derived from the previous path, so the next request reads the new
    // one.
    state.deviceId.reset();
}

void Device::ResetForTests() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.language.reset();
    state.localeCode.reset();
    state.reachable.reset();
    state.date.reset();
    state.clock = nullptr;
    state.machineIdPath.clear();
    state.deviceId.reset();
}

}  // namespace engine
