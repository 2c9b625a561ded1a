#pragma once
// What the game asks of the device: language, network reachability, local date and time, model,
// identifier, system description and app version. Headless runs fix the date (--date) and drive the
// time of day from an injected clock so a run reproduces; tests override the rest.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

namespace engine {

// A calendar day (proleptic Gregorian).
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// The local date and time of day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    int second = 0;     // 0..59
    int dayOfYear = 1;  // 1..366
    int dayOfWeek = 4;  // 0 = Sunday .. 6 = Saturday
};

// One entry of the user's preferred locales: lowercase language ("pt"), uppercase country ("BR", may be "").
struct LocaleEntry {
    std::string language;
    std::string country;
};

class Device {
  public:
    // --- Language ---
    // The system language of the first usable preferred locale; English when the user has none
    // (C/POSIX); Unknown for a language outside the list (Hindi included, see DefaultLocaleLanguageCode).
    static SystemLanguage GetSystemLanguage();
    // The first usable preferred locale's language code ("hi", "pt"), "" when there is none.
    static std::string DefaultLocaleLanguageCode();
    // The user's preferred locales from SDL, cleaned: C and POSIX dropped, duplicates removed.
    static std::vector<LocaleEntry> PreferredLocales();
    // The mapping behind GetSystemLanguage / DefaultLocaleLanguageCode, for a given locale list.
    static SystemLanguage LanguageFromLocales(const std::vector<LocaleEntry>& locales);
    static std::string LanguageCodeFromLocales(const std::vector<LocaleEntry>& locales);

    // --- Network ---
    // True when any network interface other than loopback is up with an address (a cheap check:
    // says nothing about whether a server answers).
    static bool IsNetworkReachable();

    // --- Date and time ---
    // Now, in local time; with a date override, that day at 12:00:00 plus the clock's seconds.
    static LocalDateTime LocalNow();
    // Fixes the date (the app's --date); false and no change for an invalid day.
    static bool SetDateOverride(int year, int month, int day);
    static void ClearDateOverride();
    // The clock read under a date override: seconds of real time since start. nullptr restores the
    // default (seconds since the process started).
    static void SetClock(std::function<double()> secondsSinceStart);
    // Parses exactly "YYYY-MM-DD" naming a real day (years 1..9999); nullopt otherwise.
    static std::optional<CalendarDate> ParseDate(const std::string& text);
    // True when the day exists (leap years included).
    static bool IsValidDate(int year, int month, int day);

    // --- Identity ---
    // "Desktop <machine>", e.g. "Desktop x86_64".
    static std::string DeviceModel();
    // A stable 32-hex-digit identifier: derived from /etc/machine-id by a keyed hash (the raw id
    // never leaves this function); without one, a random id kept in <data folder>/device-id.
    static std::string DeviceUniqueIdentifier();
    // e.g. "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)".
    static std::string OperatingSystem();
    // The application's version string.
    static std::string AppVersion();

    // --- Test overrides (nullopt / empty restores the real query) ---
    static void OverrideSystemLanguage(std::optional<SystemLanguage> language);
    static void OverrideLocaleLanguageCode(std::optional<std::string> code);
    static void OverrideNetworkReachable(std::optional<bool> reachable);
    // Where the machine id is read from; a missing file makes the identifier fall back to device-id.
    static void SetMachineIdPathForTests(const std::filesystem::path& path);
    // Clears every override, the date override, the clock and the remembered identifier.
    static void ResetForTests();
};

}  // namespace engine
