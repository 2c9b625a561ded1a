#pragma once
// Challenge checks that unlock characters. Stand-in: records which check ran; the conditions are not yet built.
#include "engine/core/RecentList.h"
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class ChallengesManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void CheckChallenges();
    void Check2DaysInARow();
    void Check7DaysInARow();
    void CheckDied10Times();
    void CheckPlay15Games();
    void CheckContinue3Times();
    void Check10PerfectsInARow();
    void CheckHit100Balls();
    void CheckCollect5000Coins();
    engine::RecentList<std::string> calls;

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
    bool initialized_ = false;
};
