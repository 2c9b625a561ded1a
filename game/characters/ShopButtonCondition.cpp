/*
 * Supplies what a shop button needs to show a goal: its wording, the number needed and the number
 * reached. AddTo turns a kind name into the matching component. The macro-made kinds take their
 * need from ChallengesManager and their progress from GameData, while the level kind reads both
 * from GameData and puts the need into its text. Both sources are found through the stored record
 * or GameManager, and a missing one makes the number 0.
 */
#include "game/characters/ShopButtonCondition.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"

void ShopButtonCondition::OnEnable() {
    if (gameData) return;
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
}

// Being const, it does not store what it finds: until OnEnable has set the reference, each call
// goes through GameManager.
GameData* ShopButtonCondition::Data() const {
    if (GameData* data = gameData.Get()) return data;
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameData() : nullptr;
}

// The manager linked in the game data wins; the one held by GameManager is used only when there is
// no record or the record has no link.
ChallengesManager* ShopButtonCondition::Challenges() const {
    GameData* data = Data();
    if (data && data->challengesManager) return data->challengesManager.Get();
    GameManager* gm = GameManager::instance();
    return gm ? gm->challengesManager.Get() : nullptr;
}

// An empty key means the word is shown exactly as written, without any translation lookup.
std::string ShopButtonCondition::Word() const {
    return conditionKey.empty() ? conditionWord : ScreenParts::Localized(conditionKey, conditionWord);
}

std::string ShopButtonCondition::ConditionWord() const { return Word(); }

// These strings must match the comparisons in AddTo exactly; a new kind has to be added in both
// places.
const std::vector<std::string>& ShopButtonCondition::KindNames() {
    static const std::vector<std::string> names{"2DaysInARow",    "7DaysInARow",      "PerfectsInARow", "Hit100Balls",
                                                "10DeathTimes",   "Continue3Times",   "Collect5000Coins",
                                                "Play15Games",    "10000Score",       "Level"};
    return names;
}

// The match is exact and case-sensitive. An unknown kind adds no component and returns nullptr, so
// the caller has to check the result.
ShopButtonCondition* ShopButtonCondition::AddTo(engine::Object& o, const std::string& kind) {
    if (kind == "2DaysInARow") return &o.AddComponent<ShopButtonCondition2DaysInARow>();
    if (kind == "7DaysInARow") return &o.AddComponent<ShopButtonCondition7DaysInARow>();
    if (kind == "PerfectsInARow") return &o.AddComponent<ShopButtonConditionPerfectsInARow>();
    if (kind == "Hit100Balls") return &o.AddComponent<ShopButtonConditionHit100Balls>();
    if (kind == "10DeathTimes") return &o.AddComponent<ShopButtonCondition10DeathTimes>();
    if (kind == "Continue3Times") return &o.AddComponent<ShopButtonConditionContinue3Times>();
    if (kind == "Collect5000Coins") return &o.AddComponent<ShopButtonConditionCollect5000Coins>();
    if (kind == "Play15Games") return &o.AddComponent<ShopButtonConditionPlay15Games>();
    if (kind == "10000Score") return &o.AddComponent<ShopButtonCondition10000Score>();
    if (kind == "Level") return &o.AddComponent<ShopButtonConditionLevel>();
    return nullptr;
}

// Each kind: the need from the manager, the reached number from the saved counter.
#define SHOP_CONDITION(Kind, Need, Reached)                                   \
    int Kind::NeedCondiiton() const {                                         \
        const ChallengesManager* c = Challenges();                            \
        return c ? c->Need() : 0;                                             \
    }                                                                         \
    int Kind::CurrentConditionState() const {                                 \
        const GameData* d = Data();                                           \
        return d ? d->Reached() : 0;                                          \
    }

// Each line ties a kind to two getters, and both must measure the same thing. The coins kind reads
// the current balance, so its progress can fall again when coins are spent.
SHOP_CONDITION(ShopButtonCondition2DaysInARow, SkinNeed2DaysPlayedInARow, DaysPlayedInARow)
SHOP_CONDITION(ShopButtonCondition7DaysInARow, SkinNeed7DaysPlayedInARow, DaysPlayedInARow)
SHOP_CONDITION(ShopButtonConditionPerfectsInARow, SkinNeed10PerfectsInARow, PerfectsMaxInARow)
SHOP_CONDITION(ShopButtonConditionHit100Balls, SkinNeedHit100Balls, BallsHitted)
SHOP_CONDITION(ShopButtonCondition10DeathTimes, SkinNeedDied10Times, DiedTimes)
SHOP_CONDITION(ShopButtonConditionContinue3Times, SkinNeedContinue3Times, UsedContinueTimes)
SHOP_CONDITION(ShopButtonConditionCollect5000Coins, SkinNeedCollect5000Coins, Money)
SHOP_CONDITION(ShopButtonConditionPlay15Games, SkinNeedPlay15Games, GamesPlayed)
SHOP_CONDITION(ShopButtonCondition10000Score, SkinNeedScore10000, BestScore)
#undef SHOP_CONDITION

std::string ShopButtonConditionLevel::ConditionWord() const {
    std::string text = Word();
    const std::string value = std::to_string(NeedCondiiton());
    // Replaces every "{0}", not just the first, and 3 is the length of that mark. The search
    // resumes behind the inserted digits: with a need of 12, "Level {0}" becomes "Level 12".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

int ShopButtonConditionLevel::NeedCondiiton() const {
    const GameData* d = Data();
    if (!d) return 0;
    // Here skinIndex must be set to an entry of skinUnlockOnLevel. Otherwise every call logs the
    // error again and the need reads as 0.
    if (skinIndex < 0 || skinIndex >= static_cast<int>(d->skinUnlockOnLevel.size())) {
        engine::Log::Error("ShopButtonConditionLevel: skinUnlockOnLevel has no entry " + std::to_string(skinIndex));
        return 0;
    }
    // The table holds one less than the number shown: an entry of 4 gives a need of 5, and
    // ConditionWord prints that same 5.
    return d->skinUnlockOnLevel[static_cast<size_t>(skinIndex)] + 1;
}

int ShopButtonConditionLevel::CurrentConditionState() const {
    const GameData* d = Data();
    return d ? d->Level() : 0;
}
