// The bridge in the real game scene with the shipped levels: where it is put, the slide and the
// unfolding, the walk starting when the near half is down, the car level's bridge in place at
// once, the slide away; and each half's coin patterns against a deck of known size.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "game/world/Bridge.h"
#include "game/world/BridgeCoinSpawner.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/game/streaks/Probes.h"

namespace {

using engine::Vector3;

int Count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

size_t LiveCoins(const BridgeCoinSpawner& half) {
    size_t n = 0;
    for (const auto& c : half.m_spawnedCoins) n += c && c->ActiveSelf() ? 1 : 0;
    return n;
}

class BridgeTest : public FlowTest {
protected:
    // Starts an attempt at `level` and clears zone 0; returns when the zone is counted.
    void PlayAndClearTheFirstZone(int level, float batterX) {
        WriteReturningPlayer(level);
        Build();
        Core().PlayButton();
        Spawner().StopBallSpawning();
        TheBoy().GetTransform().SetPosition(Vector3(batterX, 0.0f, TheBoy().GetTransform().Position().z));
        ClearCurrentZone();
    }
    Bridge& FirstBridge() { return *CurrentLevel().bridges[0]; }
    BridgeCoinSpawner& Half(engine::Ref<engine::Object>& part) { return *part->GetComponent<BridgeCoinSpawner>(); }
};

}  // namespace

TEST_F(BridgeTest, ItSlidesInUnderTheBatterUnfoldsNearHalfFirstAndTheWalkStartsWhenThatHalfIsDown) {
    PlayAndClearTheFirstZone(3, 1.5f);  // a sea level
    Bridge& bridge = FirstBridge();
    ASSERT_TRUE(engine->RunUntil([&] { return bridge.GetObject().ActiveSelf(); }, 60 * 5));
    engine::Object& one = *bridge.bridgePartOne;
    engine::Object& two = *bridge.bridgePartTwo;
    // Under the batter, wherever he stepped to; the slide starts from the template's offset.
    EXPECT_FLOAT_EQ(bridge.startPos.x, 1.5f);
    const Vector3 from = bridge.GetTransform().Position();
    EXPECT_EQ(from, bridge.startPos + bridge.startPosModifier);
    ASSERT_NE(bridge.startPosModifier, Vector3(0.0f));
    const Vector3 foldedOne = one.transform.LocalEulerAngles();
    const Vector3 foldedTwo = two.transform.LocalEulerAngles();
    EXPECT_NEAR(foldedOne.x, 80.0f, 1e-3f);
    EXPECT_NEAR(foldedTwo.x, 270.0f, 1e-3f);

    // The slide: a steady approach to the working position, reached after bridgeSpawnTimer.
    int frames = 0;
    float lastGap = engine::Distance(from, bridge.startPos);
    while (bridge.GetTransform().Position() != bridge.startPos && frames < 200) {
        engine->RunFrames(1);
        ++frames;
        const float gap = engine::Distance(bridge.GetTransform().Position(), bridge.startPos);
        EXPECT_LT(gap, lastGap + 1e-5f);
        lastGap = gap;
    }
    EXPECT_NEAR(frames / 60.0f, Data().bridgeSpawnTimer, 2.0f / 60.0f);
    EXPECT_EQ(one.transform.LocalEulerAngles(), foldedOne) << "the halves wait for the slide";

    // The near half comes down over bridgePartOneTuneTimer; the far half still stands.
    frames = 0;
    while (Count(bridge.calls, "PartOneDown") == 0 && frames < 100) {
        EXPECT_FALSE(TheBoy().IsMovingToNextZone());
        EXPECT_EQ(Count(Core().zoneFlowCalls, "MovePlayerToNextZone"), 0);
        engine->RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, Data().bridgePartOneTuneTimer, 2.0f / 60.0f);
    EXPECT_EQ(one.transform.LocalRotation(), engine::kIdentity);
    EXPECT_EQ(one.transform.LocalPosition().x, 0.0f);
    EXPECT_EQ(one.transform.LocalPosition().z, 0.0f);
    EXPECT_EQ(two.transform.LocalEulerAngles(), foldedTwo);
    // In that frame: the level hears the bridge is spawned and the batter sets off.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"Build", "PartOneDown", "BridgeSpawned"}));
    EXPECT_EQ(Count(Core().zoneFlowCalls, "MovePlayerToNextZone"), 1);
    EXPECT_EQ(probes::Sounds(*gm, "PlayBridgeFall"), 1);
    EXPECT_GT(LiveCoins(Half(bridge.bridgePartOne)), 0u);
    EXPECT_EQ(LiveCoins(Half(bridge.bridgePartTwo)), 0u);

    // After the pause the far half turns down by 90 degrees and lays its coins.
    frames = 0;
    while (Count(bridge.calls, "PartTwoDown") == 0 && frames < 200) {
        engine->RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, Data().bridgePartTuneTunePause + Data().bridgePartTwoTuneTimer, 3.0f / 60.0f);
    EXPECT_EQ(two.transform.LocalRotation(), engine::kIdentity);
    EXPECT_EQ(probes::Sounds(*gm, "PlayBridgeFall"), 2);
    EXPECT_GT(LiveCoins(Half(bridge.bridgePartTwo)), 0u);
    EXPECT_TRUE(TheBoy().IsMovingToNextZone());

    // Across: the bridge slides away by its removal offset and goes out with its coins.
    ASSERT_TRUE(engine->RunUntil([&] { return Data().boyIsPlaying; }, 60 * 10));
    ASSERT_TRUE(bridge.IsRemoving());
    const BridgeCoinSpawner& near = Half(bridge.bridgePartOne);
    std::vector<engine::Ref<engine::Object>> laid = near.m_spawnedCoins;
    ASSERT_TRUE(engine->RunUntil([&] { return !bridge.GetObject().ActiveSelf(); }, 60 * 3));
    EXPECT_EQ(Count(bridge.calls, "BridgeRemoved"), 1);
    for (const auto& coin : laid)
        if (coin) {
            EXPECT_FALSE(coin->ActiveSelf()) << "back in the pool";
        }
}

TEST_F(BridgeTest, ACarLevelsBridgeIsInPlaceAtOnce) {
    PlayAndClearTheFirstZone(6, -2.0f);  // a city level
    ASSERT_EQ(Data().currentEnemies, GameData::IsCars);
    Bridge& bridge = FirstBridge();
    ASSERT_TRUE(engine->RunUntil([&] { return bridge.GetObject().ActiveSelf(); }, 60 * 5));
    // No slide, no unfolding, no fall sound; both halves' coins before the level hears of it.
    EXPECT_EQ(bridge.GetTransform().Position(), bridge.startPos);
    EXPECT_FLOAT_EQ(bridge.startPos.x, -2.0f);
    EXPECT_FALSE(bridge.IsBuilding());
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"Build", "BridgeSpawned"}));
    for (engine::Ref<engine::Object>* part : {&bridge.bridgePartOne, &bridge.bridgePartTwo}) {
        EXPECT_EQ((*part)->transform.LocalRotation(), engine::kIdentity);
        EXPECT_EQ((*part)->transform.LocalPosition().x, 0.0f);
        EXPECT_EQ((*part)->transform.LocalPosition().z, 0.0f);
        EXPECT_GT(LiveCoins(Half(*part)), 0u);
    }
    EXPECT_EQ(Count(Core().zoneFlowCalls, "MovePlayerToNextZone"), 1);
    EXPECT_EQ(probes::Sounds(*gm, "PlayBridgeFall"), 0);
    EXPECT_GE(Data().CoinsSpawnOnBridgePosition, -1);
    EXPECT_LE(Data().CoinsSpawnOnBridgePosition, 1);
}

// ---- coin patterns ----

namespace {

struct CoinSpot {
    float fraction;
    float x;  // sideways offset from the deck
};

enum class Pattern { Straight, Line, Wave, Lanes, None };

struct PatternCase {
    const char* name;
    int level;
    // what picks the pattern
    bool curved;      // DEBUG_curvedCoinsSpawn
    bool newPattern;  // coinSpawnNewPattern
    bool sine;        // the half's sin switch
    int line;         // CoinsSpawnOnBridgePosition
    int direction;    // lanes: the drawn direction (+1 / -1) and first lane (0..2)
    int firstLane;
    // the half
    bool secondPart;
    bool powerUp;
    std::vector<CoinSpot> coins;  // worked out by hand from the rules, n = 8
};

float S(int k) { return 2.0f * std::sin(static_cast<float>(k) / 6.0f); }
float C(int k) { return 2.0f * std::cos(static_cast<float>(k) / 6.0f); }
constexpr float L = 4.0f / 3.0f;

std::vector<CoinSpot> Row(std::initializer_list<int> ks, float x, int n = 8) {
    std::vector<CoinSpot> out;
    for (int k : ks) out.push_back({static_cast<float>(k) / static_cast<float>(n), x});
    return out;
}
std::vector<CoinSpot> Wave(std::initializer_list<int> ks, float (*f)(int)) {
    std::vector<CoinSpot> out;
    for (int k : ks) out.push_back({static_cast<float>(k) / 8.0f, f(k)});
    return out;
}
std::vector<CoinSpot> Lanes(std::initializer_list<std::pair<int, float>> sections) {
    // Each section: its first coin index c and its lane offset; three coins of twelve per half.
    std::vector<CoinSpot> out;
    for (const auto& [c, x] : sections)
        for (int j = 0; j < 3; ++j) out.push_back({static_cast<float>(c + j) / 12.0f, x});
    return out;
}
template <class... T>
std::vector<CoinSpot> Join(T... parts) {
    std::vector<CoinSpot> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

const PatternCase kPatternCases[] = {
    // Up to spawnCoinsStraightTillLevel a straight row, whatever else is set; power-ups ignored.
    {"StraightOnLevelOne", 1, true, true, true, 1, 1, 0, true, true, Row({1, 2, 3, 4, 5, 6, 7, 8}, 0.0f)},
    // Lines: one of three, the two next to a power-up left out on the near half, one on the far.
    {"LineLeft", 5, false, true, true, -1, 1, 0, false, false, Row({1, 2, 3, 4, 5, 6, 7, 8}, -2.0f)},
    {"LineRightNearPowerUp", 5, false, false, true, 1, 1, 0, false, true, Row({1, 2, 3, 4, 5, 6}, 2.0f)},
    {"LineMiddleFarPowerUp", 5, false, false, true, 0, 1, 0, true, true, Row({2, 3, 4, 5, 6, 7, 8}, 0.0f)},
    // Waves: 2 sin(k / 6) (or cosine); five left out next to a power-up on the near half, four on the far.
    {"WaveSine", 5, true, false, true, 0, 1, 0, false, false, Wave({1, 2, 3, 4, 5, 6, 7, 8}, S)},
    {"WaveSineNearPowerUp", 5, true, false, true, 0, 1, 0, false, true, Wave({1, 2, 3}, S)},
    {"WaveCosineFar", 5, true, false, false, 0, 1, 0, true, false, Wave({1, 2, 3, 4, 5, 6, 7, 8}, C)},
    {"WaveCosineFarPowerUp", 5, true, false, false, 0, 1, 0, true, true, Wave({5, 6, 7, 8}, C)},
    // Lanes at -4/3, 0, +4/3, stepping each section; the near half's first section stays free.
    {"LanesNear", 5, true, true, true, 0, 1, 0, false, false, Lanes({{0, 0.0f}, {3, L}, {6, -L}})},
    {"LanesNearWithPowerUp", 5, true, true, true, 0, 1, 0, false, true, Lanes({{0, 0.0f}, {3, L}, {6, -L}})},
    {"LanesFarBackwards", 5, true, true, true, 0, -1, 2, true, false, Lanes({{0, -L}, {3, L}, {6, 0.0f}, {9, -L}})},
    // The far half's first section is the power-up's: no coins, but its count runs on.
    {"LanesFarPowerUp", 5, true, true, true, 0, 1, 1, true, true, Lanes({{3, L}, {6, -L}, {9, 0.0f}})},
};

class CoinPatternTest : public FlowTest, public ::testing::WithParamInterface<PatternCase> {};

}  // namespace

TEST_P(CoinPatternTest, EachHalfLaysItsPattern) {
    const PatternCase& c = GetParam();
    WriteReturningPlayer(c.level);
    Build();
    GameData& d = Data();
    d.spawnAmountOnPartOfBridgeMin = d.spawnAmountOnPartOfBridgeMax = 8;
    d.DEBUG_curvedCoinsSpawn = c.curved;
    d.coinSpawnNewPattern = c.newPattern;
    d.CoinsSpawnOnBridgePosition = c.line;
    // A half with a 20-long deck at a known place.
    engine::Object& half = engine::CreateObject("Half");
    engine::Object& deck = engine::CreateObject("Deck", &half);
    deck.transform.SetPosition(Vector3(3.0f, -0.1f, 100.0f));
    BridgeCoinSpawner& spawner = half.AddComponent<BridgeCoinSpawner>();
    spawner.bridgeLength = 20.0f;
    spawner.bridgeBody = &deck;
    spawner.sin = c.sine;
    // The lanes' two draws (direction, first lane) come after the count's: find a seed that
    // gives the row's, then start the generator there.
    for (unsigned seed = 1; seed < 1000; ++seed) {
        engine::Random::Seed(seed);
        (void)d.RandomCoinSpawnAmountOnPartOfBridge();
        const int direction = engine::Random::Value() > 0.5f ? 1 : -1;
        const int lane = engine::Random::Range(0, 3);
        if (direction == c.direction && lane == c.firstLane) {
            engine::Random::Seed(seed);
            break;
        }
    }
    spawner.SpawnCoins(c.secondPart, c.powerUp);

    ASSERT_EQ(spawner.m_spawnedCoins.size(), c.coins.size());
    // The run: from 20 / 2.5 behind the deck's centre to 20 / 2 ahead of it, 2 above it.
    for (size_t i = 0; i < c.coins.size(); ++i) {
        SCOPED_TRACE("coin " + std::to_string(i));
        const Vector3 p = spawner.m_spawnedCoins[i]->transform.Position();
        EXPECT_NEAR(p.x, 3.0f + c.coins[i].x, 1e-4f);
        EXPECT_NEAR(p.y, -0.1f + 2.0f, 1e-4f);
        EXPECT_NEAR(p.z, 100.0f - 8.0f + 18.0f * c.coins[i].fraction, 1e-3f);
        EXPECT_EQ(spawner.m_spawnedCoins[i]->transform.Parent(), d.coinsParent.Get());
    }
    // Switched off with its bridge, the half hands its coins back.
    half.SetActive(false);
    for (const auto& coin : Core().m_coinsPool) EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_TRUE(spawner.m_spawnedCoins.empty());
}

INSTANTIATE_TEST_SUITE_P(Patterns, CoinPatternTest, ::testing::ValuesIn(kPatternCases),
                         [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// Nothing is laid when coins are off, in the "NoRunner" cohort or with either debug switch.
TEST_F(FlowTest, NoCoinsWhenSwitchedOffOrInTheNoRunnerCohort) {
    struct Row {
        const char* name;
        void (*set)(GameData&);
    };
    const Row rows[] = {
        {"CoinsOff", [](GameData& d) { d.bridgeSpawnCoins = false; }},
        {"ThinBridge", [](GameData& d) { d.DEBUG_thinBridge = true; }},
        {"NotOnWideBridge", [](GameData& d) { d.DEBUG_coinsOnWideBridge = false; }},
        {"NoRunner", [](GameData&) { GameData::SetCohortOverride("NoRunner"); }},
    };
    WriteReturningPlayer(5);
    Build();
    engine::Object& half = engine::CreateObject("Half");
    BridgeCoinSpawner& spawner = half.AddComponent<BridgeCoinSpawner>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameData& d = Data();
        d.bridgeSpawnCoins = true;
        d.DEBUG_thinBridge = false;
        d.DEBUG_coinsOnWideBridge = true;
        row.set(d);
        spawner.SpawnCoins(false, false);
        spawner.SpawnCoins(true, false);
        GameData::SetCohortOverride("");
        EXPECT_TRUE(spawner.m_spawnedCoins.empty());
    }
}
