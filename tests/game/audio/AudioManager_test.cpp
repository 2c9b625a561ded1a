// AudioManager in the real game scene: what each operation plays and how loud, the sound switch,
// the two loops and the delayed level-passed sound, and random draws that do not depend on a
// sound card.
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "tests/game/audio/AudioTestScene.h"

namespace {

struct OneShot {
    const char* name;
    void (AudioManager::*operation)();
    // Clips in the order they sound (a name ending in '_' is any clip of that set).
    std::vector<std::pair<std::string, float>> clips;
};

const std::vector<OneShot>& OneShots() {
    static const std::vector<OneShot> table{
        {"PlayTap", &AudioManager::PlayTap, {{"tap", 1.0f}}},
        {"PlayBitHit", &AudioManager::PlayBitHit, {{"bit_hit_", 1.3f}}},
        {"PlayPlayerHurt", &AudioManager::PlayPlayerHurt, {{"male_hurt_", 0.55f}}},
        {"PlayTargetAttack", &AudioManager::PlayTargetAttack, {{"target_attack_", 0.5f}}},
        {"PlayTargetAttackBonusLevel", &AudioManager::PlayTargetAttackBonusLevel, {{"target_attack_", 0.25f}}},
        {"PlayTargetHit", &AudioManager::PlayTargetHit, {{"target_hit_", 0.3f}}},
        {"PlayMissHit", &AudioManager::PlayMissHit, {{"miss_hit", 0.95f}}},
        {"PlayPerfect", &AudioManager::PlayPerfect, {{"perfect_", 0.8f}}},
        {"PlayWoosh", &AudioManager::PlayWoosh, {{"woosh_", 0.3f}}},
        {"PlayBombExplosion", &AudioManager::PlayBombExplosion, {{"bomb_explosion", 0.5f}}},
        {"PlayStageRaise", &AudioManager::PlayStageRaise, {{"stage_raise", 0.7f}}},
        {"PlayEarthQuake", &AudioManager::PlayEarthQuake, {{"earth_quake", 3.0f}}},
        {"PlayBridgeFall", &AudioManager::PlayBridgeFall, {{"bridge_fall", 0.8f}}},
        {"PlayCoinCollect", &AudioManager::PlayCoinCollect, {{"coin_collect", 0.85f}}},
        {"PlayCoinCollectBonusLevel", &AudioManager::PlayCoinCollectBonusLevel, {{"coin_collect", 0.4f}}},
        {"PlayCoinsDrop", &AudioManager::PlayCoinsDrop, {{"coins_drop", 1.0f}}},
        {"PlayChestIntro", &AudioManager::PlayChestIntro, {{"chest_intro", 1.0f}}},
        {"PlayChestOutro", &AudioManager::PlayChestOutro, {{"chest_outro", 1.0f}}},
        {"PlayChestFall", &AudioManager::PlayChestFall, {{"chest_fall", 1.0f}}},
        {"PlayBackHit", &AudioManager::PlayBackHit, {{"back_hit", 0.5f}}},
        {"PlayPowerUp", &AudioManager::PlayPowerUp, {{"power_up", 1.3f}}},
        {"PlayPowerUpOver", &AudioManager::PlayPowerUpOver, {{"power_up_over", 1.3f}}},
        {"PlayBuyItem", &AudioManager::PlayBuyItem, {{"buy_item", 0.95f}}},
        {"PlayUnlockingCharacter", &AudioManager::PlayUnlockingCharacter, {{"unlocking_character", 2.0f}}},
        {"PlaySkinUnlocked", &AudioManager::PlaySkinUnlocked, {{"skin_unlocked", 1.3f}, {"level_passed_1", 0.9f}}},
        {"PlayLevelPassed", &AudioManager::PlayLevelPassed, {{"level_passed_2", 1.3f}, {"level_passed_1", 1.2f}}},
    };
    return table;
}

bool Matches(const std::string& clip, const std::string& expected) {
    if (!expected.empty() && expected.back() == '_') return clip.rfind(expected, 0) == 0;
    return clip == expected;
}

class AudioManagerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        WriteReturningPlayer(3);
        Build();
        Forget();
    }
};

TEST_F(AudioManagerTest, EveryOneShotPlaysItsClipsAtTheirVolume) {
    for (const OneShot& c : OneShots()) {
        Forget();
        (Audio().*c.operation)();
        const auto& played = Audio().played;
        ASSERT_EQ(played.size(), c.clips.size()) << c.name;
        for (size_t i = 0; i < c.clips.size(); ++i) {
            EXPECT_TRUE(Matches(played[i].clip, c.clips[i].first)) << c.name << " played " << played[i].clip;
            EXPECT_FLOAT_EQ(played[i].volume, c.clips[i].second) << c.name;
        }
    }
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndNoLoopStarts) {
    Data().SetSound(false);
    for (const OneShot& c : OneShots()) (Audio().*c.operation)();
    Audio().StartPlayFootstep();
    Audio().StartPlayWoosh();
    Audio().PlayLevelPassedDelayed();
    EXPECT_FALSE(Audio().IsFootstepPlaying());
    EXPECT_FALSE(Audio().IsWooshPlaying());
    RunSeconds(1.5f);
    EXPECT_TRUE(Audio().played.empty());
    EXPECT_TRUE(Audio().calls.empty());
    // The delayed sound carries the level-passed pulse; with sound off it gives none either.
    EXPECT_EQ(haptics->Count(engine::HapticKind::Success), 0u);
}

TEST_F(AudioManagerTest, HurtsFollowTheCharacter) {
    ASSERT_FALSE(Data().girlsSkinIndexes.empty());
    struct Case {
        int skin;
        const char* set;
    };
    const Case cases[] = {{0, "male_hurt_"}, {Data().girlsSkinIndexes.front(), "female_hurt_"}, {1, "male_hurt_"},
                          {Data().girlsSkinIndexes.back(), "female_hurt_"}};
    for (const Case& c : cases) {
        Data().SetSkinIndex(c.skin);
        Forget();
        for (int i = 0; i < 6; ++i) Audio().PlayPlayerHurt();
        EXPECT_EQ(ClipsStartingWith(c.set), 6) << "skin " << c.skin;
    }
}

TEST_F(AudioManagerTest, TwoFootstepStartsLeaveOneLoopStartingWithTheFirstStep) {
    Audio().StartPlayFootstep();
    RunSeconds(0.2f);
    Forget();
    Audio().StartPlayFootstep();
    ASSERT_TRUE(Audio().IsFootstepPlaying());
    ASSERT_EQ(Clips(), (std::vector<std::string>{"footstep_1"}));
    EXPECT_FLOAT_EQ(Audio().played[0].volume, 0.3f);
    // One loop: a step every footstepPause (0.4 s of game time), alternating.
    RunSeconds(1.3f);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"footstep_1", "footstep_2", "footstep_1", "footstep_2"}));
    Audio().StopPlayFootstep();
    EXPECT_FALSE(Audio().IsFootstepPlaying());
    Forget();
    RunSeconds(1.0f);
    EXPECT_TRUE(Clips().empty());
    Audio().StopPlayFootstep();  // nothing runs: nothing happens
    EXPECT_TRUE(Audio().calls.empty());
}

TEST_F(AudioManagerTest, LoopsStretchWithGameTimeAndIgnoreALaterSoundSwitch) {
    Audio().StartPlayFootstep();
    Forget();
    engine::Time::SetTimeScale(0.5f);
    RunSeconds(0.7f);  // 0.35 s of game time: the second step is still ahead
    EXPECT_TRUE(Clips().empty());
    RunSeconds(0.2f);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"footstep_2"}));
    engine::Time::SetTimeScale(1.0f);
    // The switch is read when a loop starts: turning sound off does not stop it.
    Data().SetSound(false);
    RunSeconds(0.45f);
    EXPECT_EQ(ClipCount("footstep_1"), 1);
    EXPECT_TRUE(Audio().IsFootstepPlaying());
}

TEST_F(AudioManagerTest, WhooshLoopWaitsBeforeItsFirstWhoosh) {
    Audio().StartPlayWoosh();
    EXPECT_TRUE(Clips().empty());
    RunSeconds(0.35f);
    EXPECT_TRUE(Clips().empty());
    RunSeconds(0.1f);
    EXPECT_EQ(ClipsStartingWith("woosh_"), 1);
    Audio().StartPlayWoosh();  // restarts: the next whoosh is again a full delay away
    RunSeconds(0.35f);
    EXPECT_EQ(ClipsStartingWith("woosh_"), 1);
    RunSeconds(0.1f);
    EXPECT_EQ(ClipsStartingWith("woosh_"), 2);
    EXPECT_FLOAT_EQ(Audio().played.back().volume, 0.3f);
    Audio().StopPlayWoosh();
    RunSeconds(1.0f);
    EXPECT_EQ(ClipsStartingWith("woosh_"), 2);
}

TEST_F(AudioManagerTest, DelayedLevelPassedSoundComesAfterItsDelayWithTheSuccessPulse) {
    Audio().PlayLevelPassedDelayed();
    RunSeconds(0.3f);
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(haptics->Count(engine::HapticKind::Success), 0u);
    RunSeconds(0.15f);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"level_passed_2", "level_passed_1"}));
    EXPECT_FLOAT_EQ(Audio().played[0].volume, 1.3f);
    EXPECT_FLOAT_EQ(Audio().played[1].volume, 1.2f);
    EXPECT_EQ(haptics->Kinds(), (std::vector<engine::HapticKind>{engine::HapticKind::Success}));

    // A frozen game clock holds it.
    Forget();
    Audio().PlayLevelPassedDelayed();
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(2.0f);
    EXPECT_TRUE(Clips().empty());
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(Clips().size(), 2u);
}

// The clips a seed draws, with or without an audio system.
std::vector<std::string> DrawsFor(AudioTest& test, AudioManager& audio) {
    engine::Random::Seed(1234);
    for (int i = 0; i < 24; ++i) {
        audio.PlayBitHit();
        audio.PlayTargetHit();
        audio.PlayPerfect();
    }
    (void)test;
    std::vector<std::string> out;
    for (const auto& p : audio.played) out.push_back(p.clip);
    out.push_back("next draw " + std::to_string(engine::Random::Next()));
    return out;
}

TEST_F(AudioManagerTest, RandomDrawsDoNotDependOnASoundDevice) {
    Forget();
    const auto without = DrawsFor(*this, Audio());
    // The same scene again, now with a running audio system (the null device: no sound card).
    TearDown();
    AudioTest::SetUp();
    WriteReturningPlayer(3);
    engine::AudioSystemOptions options;
    options.openDevice = false;
    engine::AudioSystem& system = engine->AddSystem<engine::AudioSystem>(options);
    Build();
    Forget();
    const auto with = DrawsFor(*this, Audio());
    EXPECT_EQ(with, without);
    EXPECT_GT(system.ActiveVoices(), 0);  // and it really plays
    // Sets are drawn from, not replayed: more than one clip of the three-clip set came up.
    EXPECT_GT(std::set<std::string>(without.begin(), without.end()).size(), 4u);
}

}  // namespace
