/*
 * Converts the player's record to and from JSON. ToJson builds a full JSON tree, while ToJsonText
 * produces the same text faster by writing the large lock table by hand, so the two must list the
 * same members in the same order. FromJson starts from a new player's record and overwrites it
 * member by member; a bad member costs only itself and is noted in a ReadReport. A saved member
 * that is added or renamed has to be changed in ToJson, ToJsonText and FromJson together.
 */
#include "game/data/UserData.h"

#include <charconv>
#include <cmath>

namespace {

// The float as its shortest decimal text reads back: 0.2f is written as 0.2, not 0.200000003.
double ShortestDouble(float value) {
    // JSON has no way to write infinity or NaN, so such a value is saved as 0.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    // Without a precision argument to_chars gives the shortest text that reads back as the same
    // float. Parsing that text as a double yields the double nearest to 0.2, which the JSON writer
    // then prints briefly. The 32 bytes are ample for a float in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double out = 0.0;
    std::from_chars(buffer, result.ptr, out);
    return out;
}

template <class T>
void ReadMember(const engine::ordered_json& object, const char* key, T& out, UserData::ReadReport& report) {
    std::string error;
    if (!engine::ReadOptionalField(object, key, out, &error)) {
        // A bad member does not stop the reading: the problem is noted and the caller goes on to
        // the next one.
        report.warnings.push_back(error + "; the new-player value is kept");
        report.faultyMembers.emplace_back(key);
    }
}

// The version as a number, or as the text of a whole number (a hand-edited or converted file).
void ReadVersion(const engine::ordered_json& object, int& out, UserData::ReadReport& report) {
    const auto it = object.find("dataVersion");
    // An absent version has to leave here. The test at the end of the function only looks for a
    // new fault, and would otherwise take a missing member for one that was read.
    if (it == object.end()) return;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Listed as faulty even when the text turns out to be a usable number, because the file
        // does not hold the member in the form the game writes.
        report.faultyMembers.emplace_back("dataVersion");
        // from_chars stops at the first character that does not fit, so the end check is what
        // refuses "8x" and "8.0". "8" and "-3" pass; " 8", "+8", empty text and numbers too large
        // for an int fail.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            out = value;
            report.versionRead = true;
            report.warnings.push_back("\"dataVersion\" is text; read as the number " + text);
        } else {
            report.warnings.push_back("\"dataVersion\" is not a whole number");
        }
        return;
    }
    // ReadMember returns nothing, so success is judged by whether it added a name to the list of
    // faults.
    const std::size_t before = report.faultyMembers.size();
    ReadMember(object, "dataVersion", out, report);
    report.versionRead = report.faultyMembers.size() == before;
}

}  // namespace

// The table has its full length from the start, with every character locked. FromJson relies on
// this when it writes entries by index.
UserData::UserData() : skinsLockState(kSkinsLockStateSize, false) {}

engine::ordered_json UserData::ToJson() const {
    // ordered_json keeps members in the order they are added, so the order of these lines is the
    // order in the file.
    engine::ordered_json out = engine::ordered_json::object();
    out["dataVersion"] = dataVersion;
    out["level"] = level;
    out["session"] = session;
    out["bestScore"] = bestScore;
    out["money"] = money;
    out["sound"] = sound;
    out["vibration"] = vibration;
    out["onBoardingPassed"] = onBoardingPassed;
    out["firstSpaceLevelShown"] = firstSpaceLevelShown;
    out["lastBonusLevelWasAt"] = lastBonusLevelWasAt;
    out["bridgesWithoutPowerUp"] = bridgesWithoutPowerUp;
    out["nextPowerUpIndex"] = nextPowerUpIndex;
    out["skinIndex"] = skinIndex;
    engine::ordered_json locks = engine::ordered_json::array();
    // The element type bool matters: vector<bool> yields proxy objects, and copying into a bool
    // gives the JSON array real true and false values.
    for (bool unlocked : skinsLockState) locks.push_back(unlocked);
    out["skinsLockState"] = std::move(locks);
    out["freeSkinsForAd"] = freeSkinsForAd;
    out["currentSkinForAdProgress"] = ShortestDouble(currentSkinForAdProgress);
    out["lastCompletedDragonLevel"] = lastCompletedDragonLevel;
    out["lastPlayingDate"] = lastPlayingDate;
    out["daysPlayedInARow"] = daysPlayedInARow;
    out["perfectsMaxInARow"] = perfectsMaxInARow;
    out["ballsHitted"] = ballsHitted;
    out["diedTimes"] = diedTimes;
    out["usedContinueTimes"] = usedContinueTimes;
    out["gamesPlayed"] = gamesPlayed;
    out["counterHitOnBoardingStage"] = counterHitOnBoardingStage;
    return out;
}

// Must stay equal to ToJson().dump(). A new member goes into head if it stands before
// skinsLockState in ToJson, and into tail if it stands after.
std::string UserData::ToJsonText() const {
    // The members around the lock table go through the JSON writer as ToJson does; the table,
    // 10 000 booleans, is written straight into the text.
    engine::ordered_json head = engine::ordered_json::object();
    head["dataVersion"] = dataVersion;
    head["level"] = level;
    head["session"] = session;
    head["bestScore"] = bestScore;
    head["money"] = money;
    head["sound"] = sound;
    head["vibration"] = vibration;
    head["onBoardingPassed"] = onBoardingPassed;
    head["firstSpaceLevelShown"] = firstSpaceLevelShown;
    head["lastBonusLevelWasAt"] = lastBonusLevelWasAt;
    head["bridgesWithoutPowerUp"] = bridgesWithoutPowerUp;
    head["nextPowerUpIndex"] = nextPowerUpIndex;
    head["skinIndex"] = skinIndex;
    engine::ordered_json tail = engine::ordered_json::object();
    tail["freeSkinsForAd"] = freeSkinsForAd;
    tail["currentSkinForAdProgress"] = ShortestDouble(currentSkinForAdProgress);
    tail["lastCompletedDragonLevel"] = lastCompletedDragonLevel;
    tail["lastPlayingDate"] = lastPlayingDate;
    tail["daysPlayedInARow"] = daysPlayedInARow;
    tail["perfectsMaxInARow"] = perfectsMaxInARow;
    tail["ballsHitted"] = ballsHitted;
    tail["diedTimes"] = diedTimes;
    tail["usedContinueTimes"] = usedContinueTimes;
    tail["gamesPlayed"] = gamesPlayed;
    tail["counterHitOnBoardingStage"] = counterHitOnBoardingStage;
    const std::string headText = head.dump();  // {...}
    const std::string tailText = tail.dump();  // {...}
    std::string out;
    // "false" with its comma takes 6 characters, so 10000 entries need at most 60000. The key,
    // brackets and commas around the table add 21 more, which the 24 covers, so the string does
    // not have to grow while it is filled.
    out.reserve(headText.size() + tailText.size() + skinsLockState.size() * 6 + 24);
    // Joins three pieces into one object. From {"a":1} the closing brace is left off, the table
    // follows as ,"skinsLockState":[...], and {"b":2} then loses its opening brace, giving
    // {"a":1,"skinsLockState":[...],"b":2}. Both head and tail need at least one member, or a
    // stray comma would remain.
    out.append(headText, 0, headText.size() - 1);
    out += ",\"skinsLockState\":[";
    for (std::size_t i = 0; i < skinsLockState.size(); ++i) {
        if (i > 0) out += ',';
        out += skinsLockState[i] ? "true" : "false";
    }
    out += "],";
    out.append(tailText, 1, std::string::npos);
    return out;
}

// For callers that want only the messages. New ones are added after those already in the list; the
// names of faulty members and versionRead are not passed on.
UserData UserData::FromJson(const engine::ordered_json& object, std::vector<std::string>* warnings) {
    ReadReport report;
    UserData record = FromJson(object, report);
    if (warnings != nullptr) warnings->insert(warnings->end(), report.warnings.begin(), report.warnings.end());
    return record;
}

UserData UserData::FromJson(const engine::ordered_json& object, ReadReport& report) {
    // Begins as a new player's record, which is why a member that is missing or refused needs no
    // default here.
    UserData record;
    ReadVersion(object, record.dataVersion, report);
    ReadMember(object, "level", record.level, report);
    ReadMember(object, "session", record.session, report);
    ReadMember(object, "bestScore", record.bestScore, report);
    ReadMember(object, "money", record.money, report);
    ReadMember(object, "sound", record.sound, report);
    ReadMember(object, "vibration", record.vibration, report);
    ReadMember(object, "onBoardingPassed", record.onBoardingPassed, report);
    ReadMember(object, "firstSpaceLevelShown", record.firstSpaceLevelShown, report);
    ReadMember(object, "lastBonusLevelWasAt", record.lastBonusLevelWasAt, report);
    ReadMember(object, "bridgesWithoutPowerUp", record.bridgesWithoutPowerUp, report);
    ReadMember(object, "nextPowerUpIndex", record.nextPowerUpIndex, report);
    ReadMember(object, "skinIndex", record.skinIndex, report);

    // The lock table is read entry by entry so one odd value cannot cost the whole table; its
    // length is always kSkinsLockStateSize, whatever the file holds.
    if (const auto it = object.find("skinsLockState"); it != object.end()) {
        if (it->is_array()) {
            // Bounds the loop by the shorter of file and table: with 10003 entries the first 10000
            // are read, and with 200 the remaining 9800 keep their locked state.
            const std::size_t count = std::min<std::size_t>(it->size(), kSkinsLockStateSize);
            // Collected in a flag so that many bad entries give one warning, not thousands.
            bool mistyped = false;
            for (std::size_t i = 0; i < count; ++i) {
                const auto& entry = (*it)[i];
                if (entry.is_boolean()) {
                    record.skinsLockState[i] = entry.get<bool>();
                } else {
                    mistyped = true;
                }
            }
            if (mistyped) {
                report.warnings.push_back("\"skinsLockState\" holds entries that are not true or false; they stay locked");
                report.faultyMembers.emplace_back("skinsLockState");
            }
            // Another length than the game writes: a short table leaves the characters past it
            // locked; the entries of a long one past the table's end are dropped, so the file is
            // kept aside.
            if (it->size() < kSkinsLockStateSize) {
                report.warnings.push_back("\"skinsLockState\" holds " + std::to_string(it->size()) + " entries, not " +
                                          std::to_string(kSkinsLockStateSize) + "; the characters past them stay locked");
            } else if (it->size() > kSkinsLockStateSize) {
                report.warnings.push_back("\"skinsLockState\" holds " + std::to_string(it->size()) + " entries; those past " +
                                          std::to_string(kSkinsLockStateSize) + " are dropped");
                // A table can be both mistyped and too long; the test keeps its name from being
                // listed twice.
                if (!mistyped) report.faultyMembers.emplace_back("skinsLockState");
            }
        } else {
            report.warnings.push_back("\"skinsLockState\" must be an array; every character stays locked");
            report.faultyMembers.emplace_back("skinsLockState");
        }
    }

    if (const auto it = object.find("freeSkinsForAd"); it != object.end()) {
        if (it->is_array()) {
            bool dropped = false;
            for (const auto& entry : *it) {
                // The integer test comes first, so 3.0 is refused. The value is compared as 64-bit
                // before being narrowed to int: 4294967297 would otherwise shrink to 1 and pass
                // for a valid index. Accepted indexes are 0 to 9999.
                if (entry.is_number_integer() && entry.get<std::int64_t>() >= 0 &&
                    entry.get<std::int64_t>() < kSkinsLockStateSize) {
                    // Kept in file order, because the front entry is the next character to be
                    // granted.
                    record.freeSkinsForAd.push_back(entry.get<int>());
                } else {
                    report.warnings.push_back("\"freeSkinsForAd\" holds an entry that is not a character index; it is dropped");
                    dropped = true;
                }
            }
            // Each dropped entry has its own warning, but the member is named once.
            if (dropped) report.faultyMembers.emplace_back("freeSkinsForAd");
        } else {
            report.warnings.push_back("\"freeSkinsForAd\" must be an array of integers; it is left empty");
            report.faultyMembers.emplace_back("freeSkinsForAd");
        }
    }

    ReadMember(object, "currentSkinForAdProgress", record.currentSkinForAdProgress, report);
    ReadMember(object, "lastCompletedDragonLevel", record.lastCompletedDragonLevel, report);
    ReadMember(object, "lastPlayingDate", record.lastPlayingDate, report);
    ReadMember(object, "daysPlayedInARow", record.daysPlayedInARow, report);
    ReadMember(object, "perfectsMaxInARow", record.perfectsMaxInARow, report);
    ReadMember(object, "ballsHitted", record.ballsHitted, report);
    ReadMember(object, "diedTimes", record.diedTimes, report);
    ReadMember(object, "usedContinueTimes", record.usedContinueTimes, report);
    ReadMember(object, "gamesPlayed", record.gamesPlayed, report);
    ReadMember(object, "counterHitOnBoardingStage", record.counterHitOnBoardingStage, report);
    return record;
}
