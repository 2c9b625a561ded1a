/*
 * Compares saved counters with the needs of the character goals and unlocks the characters whose
 * goals are met. Each single-goal check reads its counter from the game data, passes it through
 * Counter, which repairs negative values, and hands it to CheckChallenge, which asks IsCharacter
 * and IsLocked before calling Unlock. CheckChallenges runs the counter goals in one go and then
 * hands out the two gifts directly, without a counter. The record and the controller are fetched
 * on demand, and the sets of reported names and indices keep the log from repeating itself.
 */
#include "game/characters/ChallengesManager.h"

#include "engine/platform/Log.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

// The flag is set even when no GameManager exists yet; Data and Core then fetch the missing
// references at their first use.
void ChallengesManager::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    initialized_ = true;
}

// Tries GameManager again on every call until a record is found, then keeps it; the result is null
// while there is none, so callers check it.
GameData* ChallengesManager::Data() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

GameCore* ChallengesManager::Core() {
    if (!gameCore)
        if (GameManager* gm = GameManager::instance()) gameCore = gm->gameCore;
    return gameCore.Get();
}

// --- the launch check ---

void ChallengesManager::CheckChallenges() {
    // Besides testing for a record, this call fills gameData, which ReportEntriesPastTheCatalogue
    // reads directly without fetching it.
    GameData* data = Data();
    if (!data) {
        engine::Log::Error("ChallengesManager: no tuning record; the launch check is skipped");
        return;
    }
    ReportEntriesPastTheCatalogue();
    Check2DaysInARow();
    Check7DaysInARow();
    Check10PerfectsInARow();
    CheckHit100Balls();
    CheckDied10Times();
    CheckContinue3Times();
    // The launch gifts: the first one also becomes the selected character when it is given here.
    if (IsCharacter(skinIndexGiftAtLaunch1) && IsLocked(skinIndexGiftAtLaunch1)) {
        Unlock(skinIndexGiftAtLaunch1);
        // Runs only in the launch that unlocks the gift. On later launches it is no longer locked,
        // so the player's own choice of character is kept.
        data->SetSkinIndex(skinIndexGiftAtLaunch1);
    }
    // IsCharacter has to come first: IsLocked also answers true for an index past the end of the
    // table.
    if (IsCharacter(skinIndexGiftAtLaunch2) && IsLocked(skinIndexGiftAtLaunch2)) Unlock(skinIndexGiftAtLaunch2);
}

// --- one goal each ---

void ChallengesManager::Check2DaysInARow() {
    // Shares its counter with the seven-day goal: a count of 2 meets this one alone, a count of 7
    // meets both.
    if (GameData* d = Data())
        CheckChallenge(skinIndex2DaysPlayedInARow,
                       Counter("daysPlayedInARow", d->DaysPlayedInARow(), &GameData::SetDaysPlayedInARow),
                       skinNeed2DaysPlayedInARow);
}

void ChallengesManager::Check7DaysInARow() {
    if (GameData* d = Data())
        CheckChallenge(skinIndex7DaysPlayedInARow,
                       Counter("daysPlayedInARow", d->DaysPlayedInARow(), &GameData::SetDaysPlayedInARow),
                       skinNeed7DaysPlayedInARow);
}

void ChallengesManager::Check10PerfectsInARow() {
    if (GameData* d = Data())
        CheckChallenge(skinIndex10PerfectsInARow,
                       Counter("perfectsMaxInARow", d->PerfectsMaxInARow(), &GameData::SetPerfectsMaxInARow),
                       skinNeed10PerfectsInARow);
}

void ChallengesManager::CheckHit100Balls() {
    if (GameData* d = Data())
        CheckChallenge(skinIndexHit100Balls, Counter("ballsHitted", d->BallsHitted(), &GameData::SetBallsHitted),
                       skinNeedHit100Balls);
}

void ChallengesManager::CheckDied10Times() {
    if (GameData* d = Data())
        CheckChallenge(skinIndexDied10Times, Counter("diedTimes", d->DiedTimes(), &GameData::SetDiedTimes),
                       skinNeedDied10Times);
}

void ChallengesManager::CheckContinue3Times() {
    if (GameData* d = Data())
        CheckChallenge(skinIndexContinue3Times,
                       Counter("usedContinueTimes", d->UsedContinueTimes(), &GameData::SetUsedContinueTimes),
                       skinNeedContinue3Times);
}

// The coins goal follows the balance and the games goal the games played; the shop unlocks both
// when it shows their button with the goal met, so the manager leaves them alone.
void ChallengesManager::CheckPlay15Games() {}
void ChallengesManager::CheckCollect5000Coins() {}

bool ChallengesManager::CheckChallenge(int index, int reached, int needed) {
    // With a need of 100, a count of 99 stops here and 100 goes on. Testing the count first also
    // means that a wrong index is logged only once its goal has been met.
    if (reached < needed) return false;
    // Data comes first because IsLocked reads the stored reference and cannot fetch it. An already
    // unlocked character ends here, so repeated checks do not announce it again.
    if (!Data() || !IsCharacter(index) || !IsLocked(index)) return false;
    Unlock(index);
    return true;
}

// --- helpers ---

int ChallengesManager::Counter(const char* name, int value, void (GameData::*set)(int)) {
    // The setter passed in must belong to the same counter as the value, because a repair writes
    // through it. For example, -3 is replaced by 0 in the record and 0 is returned, so the goal
    // starts over.
    if (value >= 0) return value;
    // The insert succeeds only for a new name, so the two day goals, which share one name, give a
    // single warning between them.
    if (reportedCounters_.insert(name).second)
        engine::Log::Warning(std::string("Saved progress: ") + name + " is " + std::to_string(value) +
                             "; a count cannot be negative, it counts again from 0");
    if (GameData* d = Data()) (d->*set)(0);
    return 0;
}

bool ChallengesManager::IsLocked(int index) const {
    const GameData* d = gameData.Get();
    // Without a record or with a negative index the answer is "not locked", which keeps callers
    // from unlocking anything.
    if (!d || index < 0) return false;
    const std::vector<bool>& table = d->SkinsUnlockedState();
    return static_cast<std::size_t>(index) >= table.size() || !table[static_cast<std::size_t>(index)];
}

bool ChallengesManager::IsCharacter(int index) {
    const GameData* d = Data();
    if (!d) return false;
    const int catalogue = static_cast<int>(d->inGamePlayers.size());
    const bool inTable = index >= 0 && index < UserData::kSkinsLockStateSize;
    // An empty catalogue counts as not loaded, and then only the table size limits the index. With
    // 30 models loaded, index 35 is refused even if the table has room for it.
    const bool inCatalogue = catalogue == 0 || index < catalogue;
    if (inTable && inCatalogue) return true;
    if (reportedIndices_.insert(index).second)
        engine::Log::Error("ChallengesManager: goal character " + std::to_string(index) +
                           " is not in the catalogue of " + std::to_string(catalogue) + "; the goal unlocks nothing");
    return false;
}

void ChallengesManager::Unlock(int index) {
    GameData* d = Data();
    if (!d) return;
    // The table is changed before the announcement, so the character stays unlocked even when
    // there is no controller to announce it.
    d->SetSkinUnlocked(index, true);
    if (GameCore* core = Core())
        core->NewSkinUnlocked(index);
    else
        engine::Log::Error("ChallengesManager: character " + std::to_string(index) +
                           " unlocked without a game controller to announce it");
}

void ChallengesManager::ReportEntriesPastTheCatalogue() {
    const GameData* d = gameData.Get();
    if (!d || reportedPastTheCatalogue_ || d->inGamePlayers.empty()) return;
    const std::vector<bool>& table = d->SkinsUnlockedState();
    int count = 0, first = -1;
    // Starts at the first index without a model. With a catalogue of 37 and a table of 40 where
    // entries 38 and 39 are set, count ends at 2 and first at 38.
    for (std::size_t i = d->inGamePlayers.size(); i < table.size(); ++i)
        if (table[i]) {
            if (first < 0) first = static_cast<int>(i);
            ++count;
        }
    if (count == 0) return;
    // Set only when something was found, so a scan without findings is repeated at the next launch
    // check.
    reportedPastTheCatalogue_ = true;
    engine::Log::Warning("Saved progress: the lock table unlocks " + std::to_string(count) +
                         " entries past the catalogue of " + std::to_string(d->inGamePlayers.size()) + " (first " +
                         std::to_string(first) + "); they are kept as saved and give no character");
}

std::vector<std::pair<std::string, int>> ChallengesManager::CharacterIndices() const {
    return {{"skinIndex2DaysPlayedInARow", skinIndex2DaysPlayedInARow},
            {"skinIndex7DaysPlayedInARow", skinIndex7DaysPlayedInARow},
            {"skinIndex10PerfectsInARow", skinIndex10PerfectsInARow},
            {"skinIndexHit100Balls", skinIndexHit100Balls},
            {"skinIndexDied10Times", skinIndexDied10Times},
            {"skinIndexCollect5000Coins", skinIndexCollect5000Coins},
            {"skinIndexContinue3Times", skinIndexContinue3Times},
            {"skinIndexPlay15Games", skinIndexPlay15Games},
            {"skinIndexScore10000", skinIndexScore10000},
            {"skinIndexGiftAtLaunch1", skinIndexGiftAtLaunch1},
            {"skinIndexGiftAtLaunch2", skinIndexGiftAtLaunch2}};
}
