#pragma once
// An unlock goal of a shop button: a small component that reports the number it needs and the
// number the player has reached. The needs are read from ChallengesManager (so shop and manager
// agree on every goal) or, for the level goal, from the tuning's unlock levels; the reached numbers
// are the saved counters. The shop shows the word, "reached/needed" and the progress, and unlocks
// the button's character when the goal is met as the button is shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class ChallengesManager;
class GameData;

class ShopButtonCondition : public engine::Component {
public:
    // The first line of the condition panel; the scene sets the real wording per button. When
    // conditionKey is set the localization table's text for it is shown instead (conditionWord is
    // then its fallback).
    std::string conditionWord = "Condition ";
    std::string conditionKey;
    // Taken from GameManager when enabled (tests may set it first).
    engine::Ref<GameData> gameData;

    virtual std::string ConditionWord() const;
    // The number needed; 0 when the goal cannot be read.
    virtual int NeedCondiiton() const { return 0; }
    // The number reached.
    virtual int CurrentConditionState() const { return 0; }
    // The kind's name in shop content ("2DaysInARow", "Level", ...).
    virtual const char* Kind() const { return "base"; }

    // Every kind's content name, in the order of the ten kinds.
    static const std::vector<std::string>& KindNames();
    // Adds the condition of that kind to object; nullptr for an unknown kind.
    static ShopButtonCondition* AddTo(engine::Object& object, const std::string& kind);

protected:
    void OnEnable() override;
    GameData* Data() const;
    ChallengesManager* Challenges() const;
    // The localized word (conditionKey's text, or conditionWord).
    std::string Word() const;
};

class ShopButtonCondition2DaysInARow : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "2DaysInARow"; }
};

class ShopButtonCondition7DaysInARow : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "7DaysInARow"; }
};

class ShopButtonConditionPerfectsInARow : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "PerfectsInARow"; }
};

class ShopButtonConditionHit100Balls : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "Hit100Balls"; }
};

class ShopButtonCondition10DeathTimes : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "10DeathTimes"; }
};

class ShopButtonConditionContinue3Times : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "Continue3Times"; }
};

// The coins goal counts the balance the player holds now, not the coins ever earned.
class ShopButtonConditionCollect5000Coins : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "Collect5000Coins"; }
};

class ShopButtonConditionPlay15Games : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "Play15Games"; }
};

class ShopButtonCondition10000Score : public ShopButtonCondition {
public:
    int NeedCondiiton() const override;
    int CurrentConditionState() const override;
    const char* Kind() const override { return "10000Score"; }
};

// Reach the level after entry skinIndex of GameData.skinUnlockOnLevel. Its word is a format whose
// "{0}" is replaced by the needed level.
class ShopButtonConditionLevel : public ShopButtonCondition {
public:
    int skinIndex = 10;  // the entry of skinUnlockOnLevel it shows

    std::string ConditionWord() const override;
    // skinUnlockOnLevel[skinIndex] + 1; 0 (logged) when the entry does not exist.
    int NeedCondiiton() const override;
    // The saved level.
    int CurrentConditionState() const override;
    const char* Kind() const override { return "Level"; }
};
