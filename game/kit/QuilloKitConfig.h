#pragma once
// The kit's build-time configuration: the game identifier and the rewarded placement names.
#include <string>

#ifndef BACKSWING_KIT_DEFAULT_GAME_ID
#error "BACKSWING_KIT_DEFAULT_GAME_ID comes from game/kit/CMakeLists.txt"
#endif

namespace QuilloKitSpace {

class QuilloKitConfig {
public:
    // Our own game identifier, used when no setting names one. The shipped configuration document
    // is generated under this identifier and the app version, so an unconfigured launch finds it.
    static constexpr const char* kDefaultGameId = BACKSWING_KIT_DEFAULT_GAME_ID;

    // The game's identifier at the maker's servers (set from the settings at start-up).
    static inline std::string gameId = kDefaultGameId;

    // Starts the kit once, before the first scene (QuilloKit::Init).
    static void init();

    // --- rewarded placements ---
    static constexpr const char* Rew_bossFightPlacement = "rew_boss_reward_ad";
    static constexpr const char* Rew_skinUnlockPlacement = "rew_unlock_cosmetic";
    static constexpr const char* Rew_skinUnlockInMenuPlacement = "rew_unlock_cosmetic_menu";
    static constexpr const char* Rew_oneLastChancePlacement = "rew_one_last_chance";
    static constexpr const char* Rew_bridgePowerUpPlacement = "rew_powerup_reward_ad";
    static constexpr const char* Rew_bonusMoneyPlacement = "rew_menu_earnings";
    static constexpr const char* Rew_bonusMoneyX2Placement = "rew_double_earnings";
    static constexpr const char* Rew_bonusMoneyX4Placement = "rew_quadruple_earnings";
};

}  // namespace QuilloKitSpace
