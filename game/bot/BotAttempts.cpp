#include "game/bot/BotAttempts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/batter/Boy.h"
#include "game/bot/BotView.h"
#include "game/characters/CharacterName.h"
#include "game/data/GameData.h"
#include "game/ui/GameUI.h"
#include "game/world/Level.h"
#include "game/world/PowerUpsManager.h"

namespace {

std::string KindOf(const GameData& data) {
    if (data.isOnBoardingLevel) return "onboarding";
    if (data.isBonusLevel) return "bonus";
    if (const Level* level = data.CurrentLevel.Get(); level && level->isDragonLevel) return "dragon";
    if (data.isBossLevel) return "boss";
    return "ordinary";
}

}  // namespace

std::optional<BotAttempt> BotAttempts::Observe(const BotView& view) {
    GameData* data = view.Data();
    const GameUI* ui = view.UI();
    if (!data || !ui) return std::nullopt;
    const double now = engine::Time::TimeSinceStart();
    if (!seenGame_) {
        seenGame_ = true;
        // A play that began while the scene was built (the onboarding level starts by itself) counts.
        lastSession_ = data->Session() - (data->boyIsPlaying ? 1 : 0);
    }
    std::optional<BotAttempt> closed;
    const bool began = data->Session() > lastSession_;
    lastSession_ = data->Session();
    if (phase_ == Phase::Ended && (began || ui->mainScreenShown > endMainShown_)) closed = Close(view);
    if (began && phase_ == Phase::Waiting) Begin(view, now);
    if (phase_ == Phase::Playing) {
        Watch(view);
        const bool passed = ui->levelPassedShown > startPassedShown_;
        const bool over = ui->gameOverShown > startGameOverShown_;
        if (passed || over) {
            current_.result = passed ? "passed" : "died";
            current_.ballsReturned = data->HitCount - startHits_;
            // PerfectHitCount counts the returns that were not perfect.
            current_.perfectHits = std::max(0, current_.ballsReturned - (data->PerfectHitCount - startPlainHits_));
            current_.gameSeconds = now - startTime_;
            // Read at the end: the next scene build starts the counts afresh.
            if (const PowerUpsManager* powerUps = data->powerUpsManager.Get()) {
                current_.freePowerUps = powerUps->freePowerUpsThisAttempt;
                current_.bridgePowerUps = powerUps->bridgePowerUpsThisAttempt;
            }
            endMainShown_ = ui->mainScreenShown;
            phase_ = Phase::Ended;
            lastChange_ = engine::Time::RealTimeSinceStart();
        }
    }
    return closed;
}

void BotAttempts::NotePress(const std::string& objectName) {
    if (phase_ == Phase::Waiting)
        pendingPresses_.push_back(objectName);
    else
        current_.buttonsPressed.push_back(objectName);
}

void BotAttempts::Begin(const BotView& view, double now) {
    GameData& data = *view.Data();
    const GameUI& ui = *view.UI();
    current_ = BotAttempt{};
    current_.number = closed_ + 1;
    current_.level = data.Level();
    current_.levelKind = KindOf(data);
    current_.levelType = data.isOnBoardingLevel ? GameData::LevelTypeOnboarding : data.CurrentLevelType();
    current_.cohort = data.myCohort.empty() ? "none" : data.myCohort;
    NoteCharacter(data);
    current_.buttonsPressed = std::move(pendingPresses_);
    pendingPresses_.clear();
    startTime_ = now;
    startMoney_ = data.Money();
    startHits_ = data.HitCount;
    startPlainHits_ = data.PerfectHitCount;
    startDied_ = data.DiedTimes();
    startPassedShown_ = ui.levelPassedShown;
    startGameOverShown_ = ui.gameOverShown;
    lastLives_ = data.boyCurrentLifes;
    lastFever_ = data.FeverMode;
    lastPerfect_ = data.perfect;
    lastUserHits_ = data.UserHitCount;
    streakBase_ = data.perfect;
    phase_ = Phase::Playing;
    lastChange_ = engine::Time::RealTimeSinceStart();
}

void BotAttempts::NoteCharacter(const GameData& data) {
    // The index the level built the batter from; one off the catalogue plays the first character.
    const int index = data.DEBUG_freezeBoyIndex ? data.DB_boyIndex : data.SkinIndex();
    const bool inCatalogue = index >= 0 && index < static_cast<int>(data.inGamePlayers.size());
    current_.characterIndex = inCatalogue ? index : 0;
    // The name is read from the batter on the field, so it is the one who plays.
    const Boy* boy = data.boy.Get();
    const CharacterName* name = boy ? boy->GetObject().GetComponentInParent<CharacterName>() : nullptr;
    current_.characterName = name && !name->name.empty() ? name->name : "none";
}

void BotAttempts::Watch(const BotView& view) {
    const GameData& data = *view.Data();
    // Lives come back at every zone and at a revive; only the drops count.
    if (data.boyCurrentLifes < lastLives_) current_.livesLost += static_cast<int>(std::lround(lastLives_ - data.boyCurrentLifes));
    lastLives_ = data.boyCurrentLifes;
    if (data.FeverMode && !lastFever_) current_.feverModes += 1;
    lastFever_ = data.FeverMode;
    // The streak counter grows by one a return and falls back to 1 at damage; a damage that finds
    // it at 1 already shows only in the count of hits the batter took.
    const bool damaged = data.UserHitCount > lastUserHits_ && data.perfect <= 1;
    if (data.perfect < lastPerfect_ || damaged) streakBase_ = data.perfect;
    current_.longestPerfectStreak = std::max(current_.longestPerfectStreak, data.perfect - streakBase_);
    lastPerfect_ = data.perfect;
    lastUserHits_ = data.UserHitCount;
    current_.deaths = data.DiedTimes() - startDied_;
}

BotAttempt BotAttempts::Close(const BotView& view) {
    current_.coinsGained = view.Data()->Money() - startMoney_;
    phase_ = Phase::Waiting;
    closed_ += 1;
    lastChange_ = engine::Time::RealTimeSinceStart();
    return std::move(current_);
}
