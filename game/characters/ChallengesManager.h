#pragma once
// The challenge goals that unlock characters: each goal is a saved counter (days in a row, the
// best perfect run, balls returned, deaths, continues) compared with the number it needs. A goal
// met while its character is still locked unlocks that character in the saved lock table and
// announces it through GameCore::NewSkinUnlocked. The goals are checked at launch and whenever the
// game flow raises the counter behind one; the coins, games, score and level goals unlock in the
// shop instead, when their button is shown with the goal met.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameData;
class GameCore;

class ChallengesManager : public engine::Component {
public:
    // Takes the tuning record and the game controller from GameManager (wiring).
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- checks ---
    // At launch, in this order: two days, seven days, perfect run, balls hit, deaths, continues;
    // then the two launch gifts: each still locked is unlocked and announced, and the first one,
    // when unlocked here, becomes the selected character (saved).
    void CheckChallenges();
    // After the day check raised the days played in a row.
    void Check2DaysInARow();
    void Check7DaysInARow();
    // At every game over.
    void CheckDied10Times();
    // At every revive (the revive and its advertisement's reward).
    void CheckContinue3Times();
    // After every perfect and every plain return.
    void Check10PerfectsInARow();
    // After every returned ball.
    void CheckHit100Balls();
    // Called after coins and games; they do nothing: those goals unlock when the shop shows their button.
    void CheckPlay15Games();
    void CheckCollect5000Coins();
    // One goal: reached >= needed and the character at `index` still locked -> unlocked (saved)
    // and announced. True when it unlocked the character. An index that names no character
    // unlocks nothing (logged once).
    bool CheckChallenge(int index, int reached, int needed);

    // The character each goal unlocks (catalogue indices; scene values, these are the defaults),
    // and the goals' needs.
    int skinIndex2DaysPlayedInARow = 15, skinNeed2DaysPlayedInARow = 2;
    int skinIndex7DaysPlayedInARow = 16, skinNeed7DaysPlayedInARow = 7;
    int skinIndex10PerfectsInARow = 17, skinNeed10PerfectsInARow = 10;
    int skinIndexHit100Balls = 18, skinNeedHit100Balls = 100;
    int skinIndexDied10Times = 19, skinNeedDied10Times = 10;
    int skinIndexCollect5000Coins = 20, skinNeedCollect5000Coins = 5000;
    int skinIndexContinue3Times = 21, skinNeedContinue3Times = 3;
    int skinIndexPlay15Games = 22, skinNeedPlay15Games = 15;
    int skinIndexScore10000 = 23, skinNeedScore10000 = 10000;
    // The goals' needs, read by the shop's conditions so that shop and manager agree.
    int SkinNeed2DaysPlayedInARow() const { return skinNeed2DaysPlayedInARow; }
    int SkinNeed7DaysPlayedInARow() const { return skinNeed7DaysPlayedInARow; }
    int SkinNeed10PerfectsInARow() const { return skinNeed10PerfectsInARow; }
    int SkinNeedHit100Balls() const { return skinNeedHit100Balls; }
    int SkinNeedDied10Times() const { return skinNeedDied10Times; }
    int SkinNeedCollect5000Coins() const { return skinNeedCollect5000Coins; }
    int SkinNeedContinue3Times() const { return skinNeedContinue3Times; }
    int SkinNeedPlay15Games() const { return skinNeedPlay15Games; }
    int SkinNeedScore10000() const { return skinNeedScore10000; }
    // The two characters given at the launch check (the first also becomes the selected one).
    int skinIndexGiftAtLaunch1 = 35;
    int skinIndexGiftAtLaunch2 = 36;
    // Every character index above with its field's name, for content validation.
    std::vector<std::pair<std::string, int>> CharacterIndices() const;

private:
    // The record and the controller; taken from GameManager when a check runs before the wiring.
    GameData* Data();
    GameCore* Core();
    // A saved counter as a goal reads it: a negative count (an edited or damaged save) is put
    // back to 0, saved, and logged once.
    int Counter(const char* name, int value, void (GameData::*set)(int));
    // Not an unlocked entry of the lock table (an entry past a short table reads as locked).
    bool IsLocked(int index) const;
    // Whether `index` can be a character: inside the lock table and, when the catalogue is
    // loaded, inside it. Logs once per index that cannot.
    bool IsCharacter(int index);
    // Marks the character unlocked (saved) and announces it.
    void Unlock(int index);
    // Logs, once, unlocked entries of the saved table past the catalogue (kept as saved).
    void ReportEntriesPastTheCatalogue();

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    bool initialized_ = false;
    std::set<int> reportedIndices_;
    std::set<std::string> reportedCounters_;
    bool reportedPastTheCatalogue_ = false;
};
