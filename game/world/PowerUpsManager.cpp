/*
 * Decides when a free power-up is placed in a play zone, and runs the offer of one on a bridge in
 * return for watching an ad. Scene values are checked into one shared store and later copied into
 * the manager. A free pick-up passes from a stage check through CheckForPowerUp and PlaceFree to
 * Place; a bridge offer goes from SpawnRandPowerUpOnBridge through Place and a timed routine to
 * the panel. The panel's countdown or buttons lead to the ad or to removal, and each ending
 * restores time scale and movement.
 */
#include "game/world/PowerUpsManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/PowerUpBehavior.h"

namespace {

// The shipped scene values (content/scenes/game.json), kept between the content check at start
// and the scene build.
struct SceneValues {
    // Set by a successful load, and also by the first fallback attempt whatever its result. An
    // empty optional means the scene does not give that field, so the manager keeps the value it
    // already has.
    bool loaded = false;
    std::optional<bool> enableSpawning;
    std::optional<float> spawnChance, spawnDistanceMin, spawnDistanceMax, spawnYPos, spawnZPosModifier;
    std::optional<int> powerUpNotSpawnedMaxCount, superBitPowerUpStartSpawnLevel, superSpinPowerUpStartSpawnLevel,
        clonesPowerUpStartSpawnLevel, mixingPowerUps;
    std::optional<std::string> superBitPowerUp, superSpinPowerUp, clonesPowerUp, powerUpPedestal;
};

// One store for the whole process, created on first use, so values checked before a manager exists
// are still there when one is built.
SceneValues& Kept() {
    static SceneValues values;
    return values;
}

// Reads one optional field. An absent key counts as success and leaves out empty; only a key that
// is present but cannot be read returns false, with the reason in error when the caller passed
// one.
template <class T>
bool ReadKept(const nlohmann::json& section, const char* key, std::optional<T>& out, std::string* error) {
    if (!section.contains(key)) return true;
    T value{};
    std::string why;
    if (!engine::ReadField(section, key, value, &why)) {
        if (error) *error = "PowerUpsManager." + why;
        return false;
    }
    out = value;
    return true;
}

// Returns null both for a name the scene does not give and for one the library cannot supply. The
// exception is caught and logged here, so one bad name costs a single template and not the whole
// scene build.
engine::TemplateRef LookUp(const std::optional<std::string>& name, const char* field) {
    if (!name) return nullptr;
    try {
        return ContentLoader::Library().Template(*name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PowerUpsManager.") + field + ": " + e.what());
        return nullptr;
    }
}

GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

AudioManager* Audio(GameData* data) { return data ? data->audioManager.Get() : nullptr; }

}  // namespace

// ===== Wiring =====

GameData* PowerUpsManager::Data() {
    // Fetched on demand, so callers work before Initialize has run. The result is still null when
    // there is no GameManager, which is why each caller checks it.
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

void PowerUpsManager::Initialize() {
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    initialized_ = true;
}

// Checks a whole section before keeping any of it. The first failure returns false with its reason
// in error, which may be null, and leaves the values kept earlier untouched.
bool PowerUpsManager::LoadSceneSettings(const nlohmann::json& section, std::string* error) {
    if (!section.is_object()) {
        if (error) *error = "PowerUpsManager must be an object";
        return false;
    }
    // Any other key is refused, so a misspelt field is reported instead of being ignored. A new
    // field has to be added here, in SceneValues, in the reads below and in ApplySceneSettings;
    // "//" is let through and never read.
    static const std::set<std::string> known = {
        "//", "enableSpawning", "spawnChance", "spawnDistanceMin", "spawnDistanceMax", "spawnYPos", "spawnZPosModifier",
        "powerUpNotSpawnedMaxCount", "superBitPowerUpStartSpawnLevel", "superSpinPowerUpStartSpawnLevel",
        "clonesPowerUpStartSpawnLevel", "mixingPowerUps", "superBitPowerUp", "superSpinPowerUp", "clonesPowerUp",
        "powerUpPedestal"};
    for (auto it = section.begin(); it != section.end(); ++it)
        if (!known.count(it.key())) {
            if (error) *error = "PowerUpsManager.\"" + it.key() + "\" is not a field of the power-up manager";
            return false;
        }
    SceneValues next;
    if (!ReadKept(section, "enableSpawning", next.enableSpawning, error) ||
        !ReadKept(section, "spawnChance", next.spawnChance, error) ||
        !ReadKept(section, "spawnDistanceMin", next.spawnDistanceMin, error) ||
        !ReadKept(section, "spawnDistanceMax", next.spawnDistanceMax, error) ||
        !ReadKept(section, "spawnYPos", next.spawnYPos, error) ||
        !ReadKept(section, "spawnZPosModifier", next.spawnZPosModifier, error) ||
        !ReadKept(section, "powerUpNotSpawnedMaxCount", next.powerUpNotSpawnedMaxCount, error) ||
        !ReadKept(section, "superBitPowerUpStartSpawnLevel", next.superBitPowerUpStartSpawnLevel, error) ||
        !ReadKept(section, "superSpinPowerUpStartSpawnLevel", next.superSpinPowerUpStartSpawnLevel, error) ||
        !ReadKept(section, "clonesPowerUpStartSpawnLevel", next.clonesPowerUpStartSpawnLevel, error) ||
        !ReadKept(section, "mixingPowerUps", next.mixingPowerUps, error) ||
        !ReadKept(section, "superBitPowerUp", next.superBitPowerUp, error) ||
        !ReadKept(section, "superSpinPowerUp", next.superSpinPowerUp, error) ||
        !ReadKept(section, "clonesPowerUp", next.clonesPowerUp, error) ||
        !ReadKept(section, "powerUpPedestal", next.powerUpPedestal, error))
        return false;
    if (next.spawnChance && (*next.spawnChance < 0.0f || *next.spawnChance > 1.0f)) {
        if (error) *error = "PowerUpsManager.\"spawnChance\" must lie in 0..1";
        return false;
    }
    // The two ends are compared only when the section gives both; equal ends are accepted and fix
    // the distance.
    if (next.spawnDistanceMin && next.spawnDistanceMax && *next.spawnDistanceMin > *next.spawnDistanceMax) {
        if (error) *error = "PowerUpsManager.\"spawnDistanceMin\" is above \"spawnDistanceMax\"";
        return false;
    }
    next.loaded = true;
    // Replaces the store as a whole, so a field left out of this section becomes unset even if an
    // earlier load had given it.
    Kept() = next;
    return true;
}

namespace {

// A scene built without the start's content check (tools, tests) reads the shipped values here.
void EnsureSceneValues() {
    if (Kept().loaded) return;
    // Marked before reading, so a missing or unusable file is tried once and not again on each
    // call. A successful load below overwrites the store, including this flag; otherwise all
    // fields stay unset.
    Kept().loaded = true;
    const auto text = engine::Resources::LoadText(GameBoot::kSceneSettingsFile);
    if (!text) return;
    std::string why;
    auto parsed = engine::ParseJson(*text, &why);
    if (!parsed || !parsed->is_object() || !parsed->contains("PowerUpsManager")) return;
    if (!PowerUpsManager::LoadSceneSettings((*parsed)["PowerUpsManager"], &why))
        engine::Log::Error(std::string(GameBoot::kSceneSettingsFile) + ": " + why);
}

}  // namespace

std::vector<std::string> PowerUpsManager::SceneTemplateNames() {
    EnsureSceneValues();
    std::vector<std::string> names;
    // Names the scene does not give are skipped, so the list may hold fewer than four entries and
    // may repeat a name used for two fields.
    for (const auto* name : {&Kept().superBitPowerUp, &Kept().superSpinPowerUp, &Kept().clonesPowerUp,
                             &Kept().powerUpPedestal})
        if (*name) names.push_back(**name);
    return names;
}

void PowerUpsManager::ApplySceneSettings() {
    EnsureSceneValues();
    const SceneValues& v = Kept();
    if (v.enableSpawning) enableSpawning = *v.enableSpawning;
    if (v.spawnChance) spawnChance = *v.spawnChance;
    if (v.spawnDistanceMin) spawnDistanceMin = *v.spawnDistanceMin;
    if (v.spawnDistanceMax) spawnDistanceMax = *v.spawnDistanceMax;
    if (v.spawnYPos) spawnYPos = *v.spawnYPos;
    if (v.spawnZPosModifier) spawnZPosModifier = *v.spawnZPosModifier;
    if (v.powerUpNotSpawnedMaxCount) powerUpNotSpawnedMaxCount = *v.powerUpNotSpawnedMaxCount;
    if (v.superBitPowerUpStartSpawnLevel) superBitPowerUpStartSpawnLevel = *v.superBitPowerUpStartSpawnLevel;
    if (v.superSpinPowerUpStartSpawnLevel) superSpinPowerUpStartSpawnLevel = *v.superSpinPowerUpStartSpawnLevel;
    if (v.clonesPowerUpStartSpawnLevel) clonesPowerUpStartSpawnLevel = *v.clonesPowerUpStartSpawnLevel;
    if (v.mixingPowerUps) mixingPowerUps = *v.mixingPowerUps;
    // A null lookup does not overwrite, so a template set on the manager beforehand survives a
    // missing or unknown name.
    if (auto t = LookUp(v.superBitPowerUp, "superBitPowerUp")) superBitPowerUp = t;
    if (auto t = LookUp(v.superSpinPowerUp, "superSpinPowerUp")) superSpinPowerUp = t;
    if (auto t = LookUp(v.clonesPowerUp, "clonesPowerUp")) clonesPowerUp = t;
    if (auto t = LookUp(v.powerUpPedestal, "powerUpPedestal")) powerUpPedestal = t;
}

void PowerUpsManager::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    // Low on the screen: the offered power-up stays in view above the card.
    engine::Image& card = ScreenParts::Card(canvas, "PowerUpForRVTab", Vector2(0.5f, 0.0f), Vector2(900.0f, 700.0f),
                                            Vector2(0.0f, ScreenParts::kSafeBottom + 180.0f));
    // The card's parent is the object shown and hidden as the panel. The decline button hangs from
    // it directly, outside the card, so hiding the card alone would leave that button on screen.
    engine::Object& tab = *card.GetObject().transform.Parent();
    powerUpForRVTab = &tab;
    offerTitle = &ScreenParts::Ribbon(card.GetObject(), "PowerUpOfferRibbon", "Get a power-up!", ScreenParts::Violet(), 780.0f);
    // The countdown ring around the kind's name.
    ScreenParts::Disc(card.GetObject(), "PowerUpRingTrack", Vector2(0.5f, 1.0f), 180.0f, Vector2(0.0f, -190.0f),
                      ScreenParts::Mist());
    // The ring is three stacked discs: a full track, this one whose fill shrinks with the
    // countdown, and a smaller cream one covering the middle, so they must be created in this
    // order. Measured to the top edge the offsets share a centre: 190 + 180/2 = 280 and 215 +
    // 130/2 = 280.
    engine::Image& ring = ScreenParts::Disc(card.GetObject(), "PowerUpForRVTimer", Vector2(0.5f, 1.0f), 180.0f,
                                            Vector2(0.0f, -190.0f), ScreenParts::Sunflower());
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = false;
    powerUpForRVTimer = &ring;
    ScreenParts::Disc(card.GetObject(), "PowerUpRingHole", Vector2(0.5f, 1.0f), 130.0f, Vector2(0.0f, -215.0f),
                      ScreenParts::Cream());
    offerKind = &ScreenParts::Label(card.GetObject(), "PowerUpKind", "Big bat", Vector2(0.5f, 1.0f),
                                    Vector2(800.0f, 80.0f), Vector2(0.0f, -385.0f), ScreenParts::kBody);
    engine::Text* label = nullptr;
    engine::Button& watch = ScreenParts::LabelledButton(card.GetObject(), "PowerUpWatchButton", "WATCH AD",
                                                        Vector2(0.5f, 0.0f), Vector2(680.0f, ScreenParts::kPrimaryHeight),
                                                        Vector2(0.0f, 36.0f), ScreenParts::Violet(), ScreenParts::kHeading,
                                                        &label, 150.0f);
    ScreenParts::AdIcon(watch.GetObject(), "PowerUpWatchAdIcon", Vector2(0.0f, 0.5f), 100.0f, Vector2(90.0f, 8.0f));
    // The listeners of both buttons hold a plain pointer to this manager, so it has to outlive
    // them.
    watch.onClick.AddListener([this] { ShowPowerUpAd(); });
    watchButton = &watch;
    // Stored now because the same local is handed to the decline button below, which overwrites
    // it.
    watchLabel = label;
    // Under the card, where every decline of the game sits.
    engine::Button& decline = ScreenParts::TextButton(tab, "PowerUpDeclineButton", "No, thanks", Vector2(0.5f, 0.0f),
                                                      Vector2(600.0f, 140.0f), Vector2(0.0f, -165.0f),
                                                      ScreenParts::kBody, &label);
    decline.onClick.AddListener([this] { RemovePowerUp(); });
    declineButton = &decline;
    declineLabel = label;
    tab.SetActive(false);
}

// Run each time the panel is shown, so the kind matches the current offer and the texts follow the
// current language. Texts not built yet are skipped.
void PowerUpsManager::RefreshPanelTexts() {
    if (engine::Text* t = offerTitle.Get()) FittedText::Set(*t, ScreenParts::Localized("power_up_offer", "Get a power-up!"));
    if (engine::Text* t = offerKind.Get()) {
        if (offeredKind == kClones) t->text = ScreenParts::Localized("power_up_clones", "Clones");
        else if (offeredKind == kSuperSpin) t->text = ScreenParts::Localized("power_up_super_spin", "Super spin");
        else t->text = ScreenParts::Localized("power_up_big_bat", "Big bat");
    }
    if (engine::Text* t = watchLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("watch_ad", "Watch ad"));
    if (engine::Text* t = declineLabel.Get()) FittedText::Set(*t, ScreenParts::Localized("no_thanks", "No, thanks"));
}

// ===== Free power-ups =====

void PowerUpsManager::CheckForStartPowerUp() {
    freePowerUpsThisAttempt = 0;
    bridgePowerUpsThisAttempt = 0;
    spawnYPosModifier = 0.0f;
    // At the start of an attempt the side is random; later stages choose it from where the batter
    // stands.
    const float sign = engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
    xModifier = engine::Random::Range(spawnDistanceMin, spawnDistanceMax) * sign;
    CheckForPowerUp();
}

void PowerUpsManager::PowerUpAfterDeath() {
    // Filling the miss counter makes the next check place a power-up whatever the draw says. It
    // does not lift the other conditions: with spawning switched off, or a level below the start
    // levels and not mixed, nothing is placed.
    powerUpNotSpawnedCount = powerUpNotSpawnedMaxCount;
    CheckForStartPowerUp();
}

void PowerUpsManager::CheckForNextStagePowerUp() {
    ++nextStageChecks;
    GameData* data = Data();
    const Level* level = data ? data->CurrentLevel.Get() : nullptr;
    const PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
    spawnYPosModifier = zone ? zone->GetTransform().Position().y : 0.0f;
    const Boy* boy = data ? data->boy.Get() : nullptr;
    const float boyX = boy ? boy->GetTransform().Position().x : 0.0f;
    const float distance = engine::Random::Range(spawnDistanceMin, spawnDistanceMax);
    // The power-up lies on the other side of the field.
    xModifier = boyX < 0.0f ? distance : -distance;
    CheckForPowerUp();
}

// Decides by level and chance, without looking at the miss counter. The first check on exactly the
// start level succeeds without a draw and clears firstSpawn, which refers to a member of the
// manager; later checks, and levels above the start level, depend on the draw alone.
bool PowerUpsManager::IsDue(int startLevel, bool& firstSpawn, int level) {
    if (level < startLevel) return false;
    if (level == startLevel && firstSpawn) {
        firstSpawn = false;
        return true;
    }
    return engine::Random::Value() <= spawnChance;
}

// Picks at most one kind and returns it, or kNone. The returned kind is the choice, not proof that
// an object was built: PlaceFree counts only what Place could create. When spawning is off the
// miss counter does not move.
int PowerUpsManager::CheckForPowerUp() {
    GameData* data = Data();
    if (!data || !enableSpawning || !data->freePowerUpsOnZones) return kNone;
    const int level = data->Level();
    const bool mixed = data->MyCohort() == "MixPowerUp" || level >= mixingPowerUps;
    int kind = kNone;
    // Turns a draw into a result and limits a run of misses. With a maximum of 2, two failed
    // checks raise the counter to 1 and 2, and the third places the power-up even if its draw
    // fails. Each placement sets the counter back to 0.
    auto counted = [&](bool place, int what) {
        if (place || powerUpNotSpawnedCount >= powerUpNotSpawnedMaxCount) {
            kind = what;
            powerUpNotSpawnedCount = 0;
        } else {
            ++powerUpNotSpawnedCount;
        }
    };
    if (mixed) {
        // Once kinds are mixed the start levels no longer matter, and the guaranteed first spawns
        // are not used up.
        counted(engine::Random::Value() < spawnChance, engine::Random::Range(0, 3));
    } else if (level >= clonesPowerUpStartSpawnLevel) {
        counted(IsDue(clonesPowerUpStartSpawnLevel, clonesPowerUpFirstSpawn, level), kClones);
    } else if (level >= superSpinPowerUpStartSpawnLevel) {
        counted(IsDue(superSpinPowerUpStartSpawnLevel, superSpinPowerUpFirstSpawn, level), kSuperSpin);
    } else if (level >= superBitPowerUpStartSpawnLevel) {
        // The big bat uses no chance at all, only the counter: with a maximum of 2, two checks
        // pass empty and the third places it.
        if (powerUpNotSpawnedCount < powerUpNotSpawnedMaxCount) {
            ++powerUpNotSpawnedCount;
        } else {
            kind = kSuperBit;
            powerUpNotSpawnedCount = 0;
        }
    }
    if (kind != kNone) PlaceFree(kind);
    return kind;
}

// Places a free pick-up relative to the batter, using the side and height set by the stage check,
// so xModifier and spawnYPosModifier must be set first. A missing batter or level counts as 0 for
// its coordinates.
void PowerUpsManager::PlaceFree(int kind) {
    GameData* data = Data();
    const Level* level = data ? data->CurrentLevel.Get() : nullptr;
    const Boy* boy = data ? data->boy.Get() : nullptr;
    const float boyX = boy ? boy->GetTransform().Position().x : 0.0f;
    const float z = level ? level->CurrentPlayPos().z : 0.0f;
    if (Place(kind, engine::Vector3(boyX + xModifier, spawnYPos + spawnYPosModifier, z - spawnZPosModifier))) {
        ++freePowerUpsPlaced;
        ++freePowerUpsThisAttempt;
    }
}

engine::TemplateRef PowerUpsManager::TemplateOf(int kind) const {
    if (kind == kClones) return clonesPowerUp;
    if (kind == kSuperSpin) return superSpinPowerUp;
    return superBitPowerUp;
}

// Shared by free pick-ups and bridge offers. Returns null, with nothing counted or recorded, when
// the kind has no template.
engine::Object* PowerUpsManager::Place(int kind, const engine::Vector3& position) {
    GameData* data = Data();
    const engine::TemplateRef chosen = TemplateOf(kind);
    if (!chosen) {
        // The shipped scene names all three pick-ups (content checks); a scene without them
        // places nothing rather than an empty object.
        engine::Log::Error("PowerUpsManager: no pick-up template for power-up " + std::to_string(kind));
        return nullptr;
    }
    Level* level = data ? data->CurrentLevel.Get() : nullptr;
    PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
    // Made a child of the current zone, so it belongs to that zone's object tree; without a zone
    // it has no parent.
    engine::Object& built =
        engine::Instantiate(chosen, position, engine::kIdentity, zone ? &zone->GetObject() : nullptr);
    if (PowerUpBehavior* behavior = built.GetComponentInChildren<PowerUpBehavior>(true)) {
        // Overrides the code stored in the template, so the power-up that starts is the kind
        // chosen here.
        behavior->buffCode = kind;
    } else {
        engine::Log::Error("PowerUpsManager: the pick-up " + chosen->name + " has no power-up behaviour");
    }
    // Free pick-ups are recorded here too, so this handle means the last one placed, not only a
    // bridge offer.
    currentBridgePowerUp = &built;
    if (data) data->PowerUpSpawned += 1;
    placedKinds.push_back(kind);
    return &built;
}

// ===== Bridge offer =====

bool PowerUpsManager::SpawnRandPowerUpOnBridge(const engine::Vector3& point) {
    GameData* data = Data();
    if (!data || !data->powerUpRVenabled) return false;
    int kind;
    // Queued words come before chance and are matched by part: "clons" gives the clones,
    // "super_spin" the spin, and any other word the big bat.
    if (!data->powerUpQueue.empty()) {
        const std::string word = data->NextPowerUp();
        if (word.find("clon") != std::string::npos) kind = kClones;
        else if (word.find("spin") != std::string::npos) kind = kSuperSpin;
        else kind = kSuperBit;
    } else {
        kind = engine::Random::Range(0, 3);
    }
    // Lifted by 0.5 above the usual height, while the pedestal below is set 0.5 under the point.
    engine::Object* powerUp = Place(kind, engine::Vector3(point.x, point.y + spawnYPos + 0.5f, point.z));
    if (!powerUp) return false;
    ++bridgePowerUpsPlaced;
    ++bridgePowerUpsThisAttempt;
    offeredKind = kind;
    if (powerUpPedestal) {
        Level* level = data->CurrentLevel.Get();
        PlayZone* zone = level ? level->CurrentPlayZone() : nullptr;
        currentBridgePowerUpPedestal = &engine::Instantiate(powerUpPedestal, point - engine::Vector3(0.0f, 0.5f, 0.0f),
                                                            engine::kIdentity, zone ? &zone->GetObject() : nullptr);
    }
    bridgePowerUpSpawned = true;
    // A bridge offer also counts as a spawn for the free checks, so the wait for a forced free
    // power-up starts over.
    powerUpNotSpawnedCount = 0;
    data->SetBridgesWithoutPowerUp(0);
    // The offer must be earned through the panel; with its triggers off, walking into the pick-up
    // does nothing.
    if (PowerUpBehavior* behavior = powerUp->GetComponentInChildren<PowerUpBehavior>(true)) behavior->DisableTrigger();
    // An earlier offer's routine may still be waiting and would otherwise go on to open the panel
    // alongside the new one.
    StopRoutine(bridgeOfferRoutine_);
    bridgeOfferRoutine_ = StartRoutine(BridgeOfferRoutine(engine::Ref<engine::Object>(powerUp)));
    return true;
}

// Waits 1.65 s, turns the camera to the pick-up, and opens the panel 0.5 s later, 2.15 s of game
// time in all. It holds a Ref because the pick-up can be destroyed during either wait, so it is
// tested again after each.
engine::Routine PowerUpsManager::BridgeOfferRoutine(engine::Ref<engine::Object> powerUp) {
    co_await engine::WaitGameTime{1.65f};
    if (!powerUp) co_return;
    if (GameManager* gm = GameManager::instance())
        if (GameCamera* camera = gm->GetGameCamera()) camera->FollowBridgePowerUp(powerUp.Get());
    co_await engine::WaitGameTime{0.5f};
    // The flag is tested as well, since the offer may have been ended during the wait.
    if (!powerUp || !bridgePowerUpSpawned) co_return;
    ShowPowerUpForRVTab();
}

bool PowerUpsManager::IsPowerUpTabShown() const { return panelShown_; }

void PowerUpsManager::ShowPowerUpForRVTab() {
    GameData* data = Data();
    if (AudioManager* audio = Audio(data)) audio->StopPlayFootstep();
    // The player's control is cut while the offer is up; GiveControlBack reconnects it when the
    // offer ends.
    if (GameInput* input = Input()) input->DisconnectController();
    powerUpRVTimeLeft = data ? data->powerUpForRVDelay : 3.0f;
    if (engine::Image* ring = powerUpForRVTimer.Get()) ring->fillAmount = 1.0f;
    RefreshPanelTexts();
    panelShown_ = true;
    if (engine::Object* tab = powerUpForRVTab.Get()) tab->SetActive(true);
}

void PowerUpsManager::OnUpdate() {
    if (!panelShown_) return;
    if (!currentBridgePowerUp) {
        // The offered power-up went with its level (a new attempt was built): the offer goes too.
        RemovePowerUp();
        return;
    }
    // Zero means that no countdown is running: the panel then stays up until a button is pressed.
    if (powerUpRVTimeLeft <= 0.0f) return;
    GameData* data = Data();
    // Guards the division below against a missing or non-positive delay. With a delay of 3 s and
    // 1.5 s left, the ring is half full.
    const float delay = data && data->powerUpForRVDelay > 0.0f ? data->powerUpForRVDelay : 1.0f;
    powerUpRVTimeLeft -= engine::Time::DeltaTime();
    if (engine::Image* ring = powerUpForRVTimer.Get()) ring->fillAmount = std::max(0.0f, powerUpRVTimeLeft / delay);
    if (powerUpRVTimeLeft > 0.0f) return;
    // Fixed at exactly zero so that expiry acts once; a panel still or again on screen then stops
    // at the check above.
    powerUpRVTimeLeft = 0.0f;
    if (data && data->powerUpRVForceWatch)
        ShowPowerUpAd();
    else
        RemovePowerUp();
}

void PowerUpsManager::HidePanel() {
    panelShown_ = false;
    if (engine::Object* tab = powerUpForRVTab.Get()) tab->SetActive(false);
}

void PowerUpsManager::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    // The physics step follows the time scale: 0.02 at normal speed, 0.01 at half speed and 0
    // while frozen. Changing the scale without this call would leave the two out of proportion.
    engine::Time::SetPhysicsStep(0.02f * engine::Time::TimeScale());
}

void PowerUpsManager::GiveControlBack() {
    if (GameInput* input = Input()) input->ConnectController();
    SetTimeScale(1.0f);
    if (GameData* data = Data()) data->BoyCanMove = true;
}

// Hiding the panel first also stops the countdown, because OnUpdate does nothing while it is
// hidden. Time and movement then stay frozen until PickUpCurrentPowerUp, RemovePowerUp or
// ResumePowerUpAd runs, so each request has to end in one of them.
void PowerUpsManager::ShowPowerUpAd() {
    HidePanel();
    SetTimeScale(0.0f);
    if (GameData* data = Data()) data->BoyCanMove = false;
    GameManager* gm = GameManager::instance();
    if (AdManager* ads = gm ? gm->adManager.Get() : nullptr) {
        ads->ShowBridgePowerUpRV();
    } else {
        // Without the advertisement layer the request can only end as a skipped ad.
        RemovePowerUp();
    }
}

void PowerUpsManager::PickUpCurrentPowerUp() {
    engine::Object* powerUp = currentBridgePowerUp.Get();
    if (!powerUp) {
        // The power-up is gone (its level was left meanwhile): still give the batter his control.
        HidePanel();
        bridgePowerUpSpawned = false;
        GiveControlBack();
        return;
    }
    HidePanel();
    if (AudioManager* audio = Audio(Data())) audio->StartPlayFootstep();
    bridgePowerUpSpawned = false;
    // Time runs at normal scale and the controller is connected again before the power-up starts.
    // PickUp then destroys the object itself, so it is not destroyed here.
    GiveControlBack();
    if (PowerUpBehavior* behavior = powerUp->GetComponentInChildren<PowerUpBehavior>(true)) behavior->PickUp();
}

// Ends the offer without a power-up: on decline, on expiry without a forced ad, when no ad layer
// exists, or when the pick-up has already gone. Either object may be missing, and control is given
// back in each case.
void PowerUpsManager::RemovePowerUp() {
    engine::Object* powerUp = currentBridgePowerUp.Get();
    engine::Object* pedestal = currentBridgePowerUpPedestal.Get();
    if (powerUp) powerUp->SetActive(false);
    if (pedestal) pedestal->SetActive(false);
    HidePanel();
    if (AudioManager* audio = Audio(Data())) audio->StartPlayFootstep();
    bridgePowerUpSpawned = false;
    if (powerUp) engine::Destroy(powerUp);
    if (pedestal) engine::Destroy(pedestal);
    currentBridgePowerUp.Reset();
    currentBridgePowerUpPedestal.Reset();
    GiveControlBack();
}

void PowerUpsManager::ResumePowerUpAd() {
    // No countdown any more: the offer waits for the player's choice (watch again or decline),
    // also when the watch control was pressed before the countdown had run out.
    powerUpRVTimeLeft = 0.0f;
    if (engine::Image* ring = powerUpForRVTimer.Get()) ring->fillAmount = 0.0f;
    // The same offer is shown again with its pick-up and kind unchanged. Time runs once more, but
    // the controller is not reconnected here; that waits for the offer to end.
    RefreshPanelTexts();
    panelShown_ = true;
    if (engine::Object* tab = powerUpForRVTab.Get()) tab->SetActive(true);
    SetTimeScale(1.0f);
    if (GameData* data = Data()) data->BoyCanMove = true;
}
