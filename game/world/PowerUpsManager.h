#pragma once
// Places the power-ups: a free one in the play zone at the start of a level and whenever a new
// zone rises, following a schedule by level, and an offered one on the bridge between zones,
// which the player takes by watching a rewarded advertisement or leaves with the decline control.
// While the offer is up the batter's input is disconnected; every way out of it (timeout, watch,
// grant, skip, decline, no advertisement) gives him control back at normal time.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class GameData;

class PowerUpsManager : public engine::Component {
public:
    // The kinds, as PowerUpBehavior codes them.
    static constexpr int kNone = -1;
    static constexpr int kSuperBit = 0;
    static constexpr int kSuperSpin = 1;
    static constexpr int kClones = 2;

    // ===== Scene fields =====
    bool enableSpawning = true;
    engine::TemplateRef superBitPowerUp, superSpinPowerUp, clonesPowerUp;
    // The stand placed under a bridge power-up.
    engine::TemplateRef powerUpPedestal;
    // The offer panel and its countdown ring (BuildInterface sets them).
    engine::Ref<engine::Object> powerUpForRVTab;
    engine::Ref<engine::Image> powerUpForRVTimer;
    float spawnChance = 1.0f;
    int powerUpNotSpawnedCount = 0;
    int powerUpNotSpawnedMaxCount = 4;
    int superBitPowerUpStartSpawnLevel = 6;
    int superSpinPowerUpStartSpawnLevel = 13;
    bool superSpinPowerUpFirstSpawn = true;
    int clonesPowerUpStartSpawnLevel = 18;
    bool clonesPowerUpFirstSpawn = true;
    int mixingPowerUps = 24;
    // Sideways distance of a free power-up from the batter (world units).
    float spawnDistanceMin = 5.0f;
    float spawnDistanceMax = 10.0f;
    float xModifier = 0.0f;
    float spawnYPos = 0.359f;
    float spawnYPosModifier = 0.0f;
    // How far nearer the camera than the play position a free power-up lies.
    float spawnZPosModifier = 2.0f;

    // ===== Run state =====
    engine::Ref<engine::Object> currentBridgePowerUp;
    engine::Ref<engine::Object> currentBridgePowerUpPedestal;
    bool bridgePowerUpSpawned = false;
    float powerUpRVTimeLeft = 0.0f;
    engine::Ref<GameData> gameData;

    // ===== Wiring =====
    // Takes gameData from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the offer panel under the canvas: title, kind, countdown ring, watch and decline.
    void BuildInterface(engine::Object& canvas);
    // The shipped scene values of this manager (content/scenes/game.json, "PowerUpsManager"):
    // checks the member types (false with the reason) and keeps them for ApplySceneSettings.
    static bool LoadSceneSettings(const nlohmann::json& section, std::string* error);
    // Sets the kept scene values; template names are looked up in the loaded content (an
    // unknown name logs an error and leaves the template unset).
    void ApplySceneSettings();
    // The template names the shipped scene values name (content checks).
    static std::vector<std::string> SceneTemplateNames();

    // ===== Free power-ups =====
    // At level start (the batter was not killed in the last attempt).
    void CheckForStartPowerUp();
    // After a death: a power-up is due at once.
    void PowerUpAfterDeath();
    // A new zone has gone under water before it rises.
    void CheckForNextStagePowerUp();
    // Which free power-up, by level and group; places it. Returns the kind placed or kNone.
    int CheckForPowerUp();

    // ===== Bridge offer =====
    // Places an offered power-up on its stand at the point; true when one was placed.
    bool SpawnRandPowerUpOnBridge(const engine::Vector3& point);
    bool IsPowerUpTabShown() const;
    // Shows the offer: footsteps off, input disconnected, countdown from powerUpForRVDelay.
    void ShowPowerUpForRVTab();
    // The watch control (and a forced watch at the timeout).
    void ShowPowerUpAd();
    // The advertisement's reward: the power-up is taken.
    void PickUpCurrentPowerUp();
    // The decline control, a skipped advertisement or the timeout: the power-up goes.
    void RemovePowerUp();
    // No advertisement could be shown: the offer is up again, waiting for the player's choice.
    void ResumePowerUpAd();

    // ===== For tests and the bot =====
    // Kinds placed in this scene, in order (free and bridge).
    engine::RecentList<int> placedKinds;
    int freePowerUpsPlaced = 0;
    // Free and bridge power-ups placed since this attempt's scene was built (the level start's
    // power-up belongs to the attempt the scene is built for).
    int freePowerUpsThisAttempt = 0;
    int bridgePowerUpsThisAttempt = 0;
    // Times a rising zone asked for its power-up.
    int nextStageChecks = 0;
    int bridgePowerUpsPlaced = 0;
    // The offer panel's controls.
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::Button> declineButton;
    engine::Ref<engine::Text> offerTitle;
    engine::Ref<engine::Text> offerKind;
    engine::Ref<engine::Text> watchLabel;
    engine::Ref<engine::Text> declineLabel;
    // Kind of the power-up on offer.
    int offeredKind = kNone;

protected:
    void OnUpdate() override;

private:
    GameData* Data();
    engine::TemplateRef TemplateOf(int kind) const;
    // Creates a pick-up of the kind at a world position under the current zone.
    engine::Object* Place(int kind, const engine::Vector3& position);
    void PlaceFree(int kind);
    // A kind "due" by its start level, first-spawn flag and chance.
    bool IsDue(int startLevel, bool& firstSpawn, int level);
    // Back to normal time (physics step 0.02 x scale), control to the batter.
    void GiveControlBack();
    void SetTimeScale(float scale);
    void HidePanel();
    void RefreshPanelTexts();
    engine::Routine BridgeOfferRoutine(engine::Ref<engine::Object> powerUp);

    engine::RoutineHandle bridgeOfferRoutine_;
    bool panelShown_ = false;
    bool initialized_ = false;
};
