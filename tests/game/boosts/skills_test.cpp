#include "game/boosts/skills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boosts/bomb.h"
#include "game/boosts/double_income.h"
#include "game/boosts/double_income_display.h"
#include "game/boosts/experience.h"
#include "game/boosts/midas_touch.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/super_speed.h"
#include "game/foundation/economy.h"
#include "game/mine/camera_settings.h"
#include "game/mine/core_loop_fixture.h"
#include "game/mine/income.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_game_data.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/skills_panel.h"
#include "game/ui/top_bar.h"
#include "game/ui/upgrades_panel.h"
#include "support/analytics_recorder.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// The last commit of an earlier run, an hour before the harness's clock.
constexpr const char* SAVED_AT = "12/23/2026 08:00:00";

class SkillsTest : public testing::CoreLoopTest {
protected:
    static Skills& Manager() { return Skills::Instance(); }
    // Hands out a reference into the manager's live list, so what a caller reads is the current
    // state. It is looked up again on each call, which matters in tests that boot more than once.
    // A missing type throws, so a test stops there instead of going on with a wrong record.
    static SkillData& Record(SkillType type) {
        for (SkillData& record : Manager().data().skills) {
            if (record.type == type) return record;
        }
        throw std::logic_error("no record");
    }
    static Skill& Of(SkillType type) { return *Manager().SkillOf(type); }
    // One level, as the panel buys it.
    static void Buy(SkillType type) {
        // No crystals are taken on this path: the refresh test starts with 50, buys two skills,
        // and has 30 left after paying 20 for the refresh. The buttons are updated after the level
        // has changed, because whether they show depends on it.
        Manager().BuyUpgradeLevel(Record(type));
        Manager().UpdateButtons();
    }
    // The tap goes through the button's object, so the skill has to be bought first; an unbought
    // one has no button showing.
    void Fire(SkillType type) { Tap(Of(type).button->object()); }
    static bool Shown(SkillType type) { return Of(type).button->object().activeInHierarchy(); }
    static std::string Label(SkillType type) { return Of(type).text->text; }
    // The player closes the game: the quit handlers store what they keep, and it is committed.
    void Close() {
        engine::Runtime::DispatchApplicationQuit();
        game->Relaunch();
    }
    void Reopen(std::chrono::seconds away) {
        // The clock has to move before the boot, because the start is where stored end dates are
        // compared with the present.
        engine::Clock::Advance(away);
        game->Boot();
    }
    // Builds the expected text from the game's current income, so it has to be called while the
    // drills and boosts are those of the text it is compared with.
    static std::string RateText(float timeScale) {
        return TopBar::MoneyProfitRateText(
            Income::Calculate(Income::timeInSecondsToMeasureIncome, true, true).money, timeScale);
    }
};

TEST_F(SkillsTest, ANewGameShowsNoSkillAndTheBombBoughtShowsItsButtonPulsing) {
    Boot();
    const std::vector<SkillData>& skills = Manager().data().skills;
    ASSERT_EQ(skills.size(), 3u);
    for (size_t i = 0; i < skills.size(); ++i) {
        // A new game lists the skills in the order of the enum, so here the index is also the
        // type.
        EXPECT_EQ(skills[i].type, static_cast<SkillType>(i));
        EXPECT_EQ(skills[i].level, 0);
        EXPECT_FALSE(Shown(skills[i].type));
    }
    EXPECT_FALSE(Manager().CanRefresh());
    // Level 0 has to be written out and not left away as a default value.
    EXPECT_NE(RecordJson::Write(Player::skillsData()).find("\"level\":0"), std::string::npos);

    // The recorder starts after the boot, so the exact comparison below sees the purchase and
    // nothing from the start of the game.
    testing::AnalyticsRecorder analytics;
    Buy(SkillType::Bomb);
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Bomb skill was bought"});
    EXPECT_EQ(Record(SkillType::Bomb).level, 1);
    EXPECT_TRUE(Shown(SkillType::Bomb));
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());
    EXPECT_TRUE(Of(SkillType::Bomb).IsPulsing());
    EXPECT_EQ(Label(SkillType::Bomb), "");
    EXPECT_FALSE(Shown(SkillType::MidasTouch));
    EXPECT_FALSE(Shown(SkillType::SuperSpeed));
    EXPECT_FALSE(Manager().CanRefresh()) << "nothing is cooling down";
}

TEST_F(SkillsTest, ReducedMotionStillsAReadyButtonsPulseAndLiftedStartsIt) {
    Boot();
    Buy(SkillType::Bomb);
    const auto reduce = [](bool reduced) {
        // Changes one field of a copy of the current settings, so the others keep their values
        // when the copy is applied.
        SettingsData settings = PlayerSettings::Current();
        settings.reducedMotion = reduced;
        PlayerSettings::Change(settings);
    };
    reduce(true);
    EXPECT_FALSE(Of(SkillType::Bomb).IsPulsing());
    game->Advance(0.6);
    // The stilled button has to rest at its normal size; a pulse merely frozen halfway would leave
    // another scale.
    EXPECT_FLOAT_EQ(Of(SkillType::Bomb).button->object().transform().localScale().x, 1);
    reduce(false);
    EXPECT_TRUE(Of(SkillType::Bomb).IsPulsing());
}

// The bomb waits 90 s. Some 30 s of play and 30 s closed leave the label at 30s, ten more seconds
// of play make it 20s, and another minute away takes the total past 90, so the next start finds
// the skill ready. It works because an end date is stored, not a remaining time.
TEST_F(SkillsTest, ACoolDownRunsOnWhileTheGameIsClosed) {
    Boot();
    Buy(SkillType::Bomb);
    Fire(SkillType::Bomb);
    game->Advance(1.7);
    EXPECT_FALSE(Of(SkillType::Bomb).IsReady());
    EXPECT_FALSE(Of(SkillType::Bomb).IsPulsing());
    EXPECT_EQ(Label(SkillType::Bomb), "1m29s");
    EXPECT_TRUE(Of(SkillType::Bomb).cover->activeSelf());
    // Closed half a minute after the use, and back half a minute later.
    game->Advance(28.3);
    Close();
    Reopen(30s);
    EXPECT_TRUE(Shown(SkillType::Bomb));
    EXPECT_FALSE(Of(SkillType::Bomb).IsReady());
    EXPECT_EQ(Label(SkillType::Bomb), "30s");
    game->Advance(10);
    EXPECT_EQ(Label(SkillType::Bomb), "20s");

    // Back two minutes after the use: ready at once.
    Close();
    Reopen(60s);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());
    EXPECT_TRUE(Of(SkillType::Bomb).IsPulsing());
    EXPECT_EQ(Label(SkillType::Bomb), "");
    EXPECT_FALSE(Of(SkillType::Bomb).cover->activeSelf());
}

TEST_F(SkillsTest, ARefreshEndsTheCoolDownsForTwentyCrystalsAndTheButtonsPulseTwoSecondsLater) {
    testing::AnalyticsRecorder analytics;
    Boot();
    Player::SetCrystals(BigInteger(50));
    Buy(SkillType::Bomb);
    Buy(SkillType::MidasTouch);
    Fire(SkillType::Bomb);
    // Five seconds let the burst finish first, since the bomb stays ready while its blocks go off
    // and there would be no cool-down to refresh yet.
    game->Advance(5);
    ASSERT_TRUE(Manager().CanRefresh());
    EXPECT_TRUE(Of(SkillType::MidasTouch).IsPulsing()) << "the skill that waits for nothing";

    Manager().Refresh();
    EXPECT_EQ(Player::crystals(), 30);
    EXPECT_EQ(Label(SkillType::Bomb), "");
    EXPECT_TRUE(Of(SkillType::Bomb).IsFlashAnimationOn());
    EXPECT_FALSE(Of(SkillType::MidasTouch).IsFlashAnimationOn()) << "a ready button has nothing to flash";
    // The 30 crystals left would pay for another refresh, so the refusal here comes from nothing
    // cooling down.
    EXPECT_FALSE(Manager().CanRefresh());
    EXPECT_EQ(analytics.events().back(), "Skill reset was used");
    // Ready and pulsing come apart after a refresh: the skill can be used at once, but the button
    // flashes first. One second in it is ready without a pulse, and at 2.1 s the flash is over and
    // the pulse has begun.
    game->Advance(1);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());
    EXPECT_FALSE(Of(SkillType::Bomb).IsPulsing());
    game->Advance(1.1);
    EXPECT_TRUE(Of(SkillType::Bomb).IsPulsing());
    EXPECT_FALSE(Of(SkillType::Bomb).IsFlashAnimationOn());
}

TEST_F(SkillsTest, TheBombBreaksSixBlocksInViewATenthApartAndThenCoolsDown) {
    testing::AnalyticsRecorder analytics;
    Boot(540, 960, {}, {{"tunnels", "4"}});
    game->Frames(10);
    std::map<Block*, BigInteger> rewards;
    for (int t = 1; t <= 4; ++t) {
        // The bomb takes blocks in view, so all four tunnels have to be on screen for the 32
        // blocks recorded here to be its possible targets.
        ASSERT_TRUE(CameraSettings::Instance().IsTunnelVisibleOnScreen(t, false));
        // Rewards are read while the blocks are whole, before the bomb can change anything, and
        // later added up for the ones it broke.
        for (int b = 1; b <= 8; ++b) rewards[&BlockOf(t, b)] = BlockOf(t, b).GetReward();
    }
    Buy(SkillType::Bomb);
    const BigInteger money = Player::money();

    std::map<Block*, int> brokenAtFrame;
    // Press and release are given by hand with one frame between them, so that the frames of the
    // burst can be counted one by one from there.
    engine::Input::PressPointer(1, testing::ScreenCentreOf(Of(SkillType::Bomb).button->object()));
    game->Frames(1);
    engine::Input::ReleasePointer(1, testing::ScreenCentreOf(Of(SkillType::Bomb).button->object()));
    // Six blocks, six frames apart, span 30 frames from first to last; 40 frames leave room for
    // the burst to end and the cool-down to begin.
    for (int frame = 0; frame < 40; ++frame) {
        game->Frames(1);
        for (auto& [block, reward] : rewards) {
            // Just the first frame in which a block is gone is kept; without the count check later
            // frames would overwrite it.
            if (block->WasDestroyed() && !brokenAtFrame.count(block)) brokenAtFrame[block] = frame;
        }
        if (frame == 30) {
            EXPECT_TRUE(Of(SkillType::Bomb).IsReady()) << "pressable while the blocks go off";
        }
    }
    ASSERT_EQ(brokenAtFrame.size(), 6u);
    std::vector<int> frames;
    BigInteger paid;
    for (const auto& [block, frame] : brokenAtFrame) {
        frames.push_back(frame);
        paid = paid + rewards[block];
    }
    // The map is ordered by block address, not by time, so the frames have to be sorted before
    // their distances mean anything.
    std::sort(frames.begin(), frames.end());
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6) << "0.1 s apart";
    EXPECT_EQ(Player::money() - money, paid) << "each its full reward";
    EXPECT_FALSE(Of(SkillType::Bomb).IsReady());
    EXPECT_EQ(Label(SkillType::Bomb), "1m30s");
    EXPECT_EQ(analytics.events().back(), "Bomb skill was used");
}

TEST_F(SkillsTest, TheBombOnACrystalSuperBlockPaysItsCrystalsAndExperienceButNoMoney) {
    Boot();
    Block& super = BlockOf(1, 3);
    super.ChangeToSuperBlock();
    super.superBlockReward = CurrencyType::Crystals;
    for (int b = 1; b <= 8; ++b) {
        // With the other seven blocks gone the super block is the single target left, which makes
        // the amounts below certain.
        if (b != 3) BlockOf(1, b).DestroyBlock(false, false);
    }
    Buy(SkillType::Bomb);
    // Taken after the purchase and after the seven blocks were broken, so nothing from the
    // preparation counts as the bomb's pay.
    const BigInteger money = Player::money(), crystals = Player::crystals(),
                     experience = Player::experience();
    Fire(SkillType::Bomb);
    // No frame is advanced in between: the first block of a burst breaks with the tap itself.
    EXPECT_TRUE(super.WasDestroyed());
    EXPECT_EQ(Player::money(), money);
    EXPECT_EQ(Player::crystals() - crystals, 5);
    EXPECT_EQ(Player::experience() - experience, Experience::GetPoints(1) * BigInteger(20));
    game->Advance(1);
    EXPECT_FALSE(Of(SkillType::Bomb).IsReady()) << "the one block gone, the cool-down follows";
}

TEST_F(SkillsTest, MidasTouchWithTwoBlocksLeftMakesThoseTwoSuper) {
    Boot();
    // A first-level Midas touch turns three blocks, one more than is left here. It has to make do
    // with the two and must not turn one that is already broken.
    for (int b = 3; b <= 8; ++b) BlockOf(1, b).DestroyBlock(false, false);
    Buy(SkillType::MidasTouch);
    Fire(SkillType::MidasTouch);
    EXPECT_TRUE(BlockOf(1, 1).isSuper);
    EXPECT_TRUE(BlockOf(1, 2).isSuper);
    for (int b = 3; b <= 8; ++b) EXPECT_FALSE(BlockOf(1, b).isSuper) << b;
    EXPECT_FALSE(Of(SkillType::MidasTouch).IsReady());
    EXPECT_EQ(Label(SkillType::MidasTouch), "6m");
    // Six minutes are 360 s: at 359 the skill still waits, and at 360.1 it is ready.
    game->Advance(359);
    EXPECT_FALSE(Of(SkillType::MidasTouch).IsReady());
    game->Advance(1.1);
    EXPECT_TRUE(Of(SkillType::MidasTouch).IsReady());
}

TEST_F(SkillsTest, SuperSpeedRunsSixSecondsAtFourTimesThePaceAndThenCoolsDownFor160) {
    Boot();
    // Without a drill there would be no income to speed up, and the rate text might read the same
    // at both paces; the comparison of the two texts below guards against that.
    HireFirstDrill();
    Buy(SkillType::SuperSpeed);
    const std::string normalRate = TopBar::Instance().moneyProfitRate->text;
    Fire(SkillType::SuperSpeed);
    EXPECT_EQ(engine::Time::timeScale(), 4);
    EXPECT_EQ(TopBar::Instance().moneyProfitRate->text, RateText(4));
    EXPECT_NE(RateText(4), normalRate);
    // The animator runs on scaled time, so a speed of 0.25 times the scale of 4 gives its normal
    // pace of 1.
    EXPECT_FLOAT_EQ(TopBar::Instance().getFreeCrystals->speed, 0.25f)
        << "the crystals button pulses at its pace";
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>6s</color>");
    EXPECT_FALSE(Of(SkillType::SuperSpeed).IsReady());
    game->Advance(3);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>3s</color>") << "the label keeps the clock's pace";
    // Advance counts real seconds. The run is checked at 5.9 s and at 6.1 s, so its end is pinned
    // to the six seconds on the clock, not to six scaled seconds, which would be over after 1.5.
    game->Advance(2.9);
    EXPECT_EQ(engine::Time::timeScale(), 4);
    game->Advance(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(TopBar::Instance().moneyProfitRate->text, normalRate);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "2m40s");
    game->Advance(159);
    EXPECT_FALSE(Of(SkillType::SuperSpeed).IsReady());
    game->Advance(1.1);
    EXPECT_TRUE(Of(SkillType::SuperSpeed).IsReady());
}

// The stored time left is a duration, unlike the end date of a cool-down: 2 of 6 s are used, and
// an hour away takes nothing from the other 4. The cool-down then starts from the end of the
// resumed run, so the label shows the full 2m40s.
TEST_F(SkillsTest, SuperSpeedClosedAfterTwoSecondsRunsItsLastFourAtTheNextStart) {
    Boot();
    Buy(SkillType::SuperSpeed);
    Fire(SkillType::SuperSpeed);
    game->Advance(2);
    Close();
    // The time scale is global and outlives the game object, so closing has to put it back.
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game that comes next starts at the normal pace";
    Reopen(3600s);
    EXPECT_DOUBLE_EQ(Record(SkillType::SuperSpeed).timeLeft, 4);
    EXPECT_EQ(engine::Time::timeScale(), 4);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>4s</color>");
    game->Advance(3.9);
    EXPECT_EQ(engine::Time::timeScale(), 4);
    game->Advance(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Record(SkillType::SuperSpeed).timeLeft, 0);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "2m40s");
}

TEST_F(SkillsTest, ARefreshDuringSuperSpeedLeavesItsRunAndTheCoolDownAfterIt) {
    Boot();
    // Exactly the price of one refresh, so the refusal during the run is not for want of crystals.
    Player::SetCrystals(BigInteger(20));
    Buy(SkillType::Bomb);
    Buy(SkillType::SuperSpeed);
    Fire(SkillType::SuperSpeed);
    EXPECT_FALSE(Manager().CanRefresh()) << "a running super speed is not cooling down";
    Fire(SkillType::Bomb);
    // Two seconds are enough for the bomb's burst to end and its cool-down to begin, while super
    // speed still has four to run.
    game->Advance(2);
    ASSERT_TRUE(Manager().CanRefresh());
    Manager().Refresh();
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>4s</color>");
    EXPECT_FALSE(Of(SkillType::SuperSpeed).IsFlashAnimationOn());
    game->Advance(1);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());
    EXPECT_EQ(engine::Time::timeScale(), 4);
    // 2 + 1 + 3.2 s is just past the six of the run, so the refresh neither ended nor lengthened
    // it.
    game->Advance(3.2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "2m40s") << "the whole cool-down from the end of the run";
}

TEST_F(SkillsTest, SuperSpeedHurriesTheMineButNotWhatKeepsTheClocksPace) {
    Boot();
    HireFirstDrill();
    Buy(SkillType::SuperSpeed);
    game->Advance(2);
    // Measured first at the normal pace.
    const auto measure = [this] {
        struct Pace {
            int64_t earned;
            float slide, pulse;
            double blockAway;
        } pace{};
        const int64_t before = Money();
        UpgradesPanel::Instance().ShowOrClosePanel();
        engine::Object& frame =
            *PanelManager::Instance().GetCloseButton(game::Panel::Upgrades).object().parent();
        TopBar::Instance().PulseCrystals();
        // Read at 0.15 s, while the movements are under way; once they have finished, both paces
        // would look the same.
        game->Advance(0.15);
        pace.slide = engine::RectOf(frame).anchoredPosition().y;
        pace.pulse = TopBar::Instance().crystals->object().transform().localScale().x;
        UpgradesPanel::Instance().ShowOrClosePanel();
        Block& block = BlockOf(1, 8);
        block.DestroyBlock(false, false);
        int frames = 0;
        // The limit of 600 frames, ten seconds, ends the loop if the block never returns.
        while (block.WasDestroyed() && frames < 600) {
            game->Frames(1);
            ++frames;
        }
        pace.blockAway = frames / 60.0;
        // Fills up to 5.8 s whatever time the block took, so the money earned is compared over
        // equal spans of real time.
        game->Advance(5.8 - 0.15 - pace.blockAway);
        pace.earned = Money() - before;
        return pace;
    };
    const auto normal = measure();
    game->Advance(3);
    Fire(SkillType::SuperSpeed);
    const auto fast = measure();
    EXPECT_FLOAT_EQ(fast.slide, normal.slide) << "panels slide in real time";
    EXPECT_FLOAT_EQ(fast.pulse, normal.pulse) << "the top bar pulses in real time";
    EXPECT_LE(fast.blockAway, 2.5 / 4 + 0.05) << "a broken block comes back four times as soon";
    // Three times and not four, which leaves some room in so short a sample.
    EXPECT_GE(fast.earned, normal.earned * 3) << "the drill works four times as fast";
}

TEST_F(SkillsTest, RealTimeCountsWholeSecondsWhileSuperSpeedStartsAndEnds) {
    // At the start the bomb has ten seconds to wait, double income half a minute to run and super
    // speed the last 0.6 s of a run.
    Boot(540, 960,
         {{"savedAt", SAVED_AT},
          {"skills",
           R"({"skills":[{"type":0,"level":1,"endDateOfWaiting":"2026-12-23T09:00:10Z","timeLeft":0.0},)"
           R"({"type":2,"level":1,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":0.6}]})"},
          {"doubleIncome", R"({"endTime":"2026-12-23T09:00:30Z"})"}});
    ASSERT_EQ(engine::Time::timeScale(), 4);
    const int left = std::stoi(Label(SkillType::Bomb));
    const auto label = [left](int secondsLater) { return std::to_string(left - secondsLater) + "s"; };
    game->Advance(0.5);
    EXPECT_EQ(Label(SkillType::Bomb), label(0)) << "not hurried by super speed";
    game->Advance(0.6);
    ASSERT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Label(SkillType::Bomb), label(1));
    game->Advance(1);
    EXPECT_EQ(Label(SkillType::Bomb), label(2)) << "nor held back once it is over";
    const std::string doubled = DoubleIncome::Instance().display->incomeMultiplier->text;
    game->Advance(26.5);
    EXPECT_EQ(DoubleIncome::Instance().display->incomeMultiplier->text, doubled);
    game->Advance(1.5);
    EXPECT_NE(DoubleIncome::Instance().display->incomeMultiplier->text, doubled)
        << "double income's display ends with it";
}

TEST_F(SkillsTest, AStoreCommitDueWhenSuperSpeedEndsComesOnTime) {
    Boot();
    Buy(SkillType::SuperSpeed);
    Fire(SkillType::SuperSpeed);
    game->Advance(5.5);
    // A commit just now: the next one waits its whole five seconds, most of them after the run.
    SaveGame::ForceInstantCommit();
    Player::AddMoney(BigInteger(7));
    // Compares the committed value with the one the store holds now, so it is true once the latest
    // amount has been flushed. An entry that was never flushed counts as not yet done.
    const auto flushed = [this] {
        const auto& table = game->store().Flushed();
        const auto entry = table.find(SaveGameData::EntryName("money"));
        return entry != table.end() && entry->second == game->store().Get(SaveGameData::EntryName("money"));
    };
    EXPECT_FALSE(flushed());
    game->Advance(1);
    ASSERT_EQ(engine::Time::timeScale(), 1);
    // 5.1 s have now passed since the forced commit. Had the wait been fixed as 20 scaled seconds,
    // half a second of the run would have used 2 and left 18, far beyond this point.
    game->Advance(4.1);
    EXPECT_TRUE(flushed()) << "flushed at most five seconds late";
}

TEST_F(SkillsTest, FreeCrystalsDueAMinuteIntoTheGameBeckonOnTimeThoughSuperSpeedRanAtTheStart) {
    // Super speed still had 4 s to run when the game closed, so the wait for the free crystals
    // starts at four times the pace and goes on at the normal one.
    Boot(540, 960,
         {{"savedAt", SAVED_AT},
          {"skills",
           R"({"skills":[{"type":2,"level":1,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":4.0}]})"},
          {"crystalsPanel", R"({"freeCrystalsWaitEndTime":"2026-12-23T09:01:00Z"})"}});
    ASSERT_EQ(engine::Time::timeScale(), 4);
    PulseLoopAnimator& plus = *TopBar::Instance().getFreeCrystals;
    const int pulse = PulseLoopAnimator::StringToHash(plus.parameter);
    // The crystals are due after 60 s. Counted in scaled time, the four fast seconds would pass
    // for 16 and the signal would come at 48 s, so its absence at 59 shows that real time counts.
    game->Advance(59);
    EXPECT_FALSE(plus.GetBool(pulse));
    game->Advance(2.1);
    EXPECT_TRUE(plus.GetBool(pulse));
}

TEST_F(SkillsTest, DamagedStoredSkillsNeverLockLongerThanTheirCoolDownsNorRunSuperSpeed) {
    const std::string stored =
        R"({"skills":[{"type":0,"level":1,"endDateOfWaiting":"9999-12-31T23:59:59Z","timeLeft":0.0},)"
        R"({"type":1,"level":1,"endDateOfWaiting":"2026-12-24T09:00:00Z","timeLeft":0.0},)"
        R"({"type":2,"level":1,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":-3.0}]})";
    Boot(540, 960, {{"savedAt", SAVED_AT}, {"skills", stored}});
    EXPECT_EQ(Label(SkillType::Bomb), "1m30s") << "a date far ahead locks for one cool-down";
    EXPECT_EQ(Label(SkillType::MidasTouch), "6m") << "a clock set back by a day too";
    EXPECT_EQ(Record(SkillType::SuperSpeed).timeLeft, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Of(SkillType::SuperSpeed).IsReady());
    EXPECT_EQ(RecordJson::Write(Player::skillsData()).find("9999"), std::string::npos) << "stored as read";
    // One second more than the bomb's whole cool-down, which shows that the capped date really
    // runs out and is not just displayed as such.
    game->Advance(91);
    EXPECT_TRUE(Of(SkillType::Bomb).IsReady());

    // A time left longer than a run runs one run; a missing record starts unbought.
    Boot(
        540, 960,
        {{"savedAt", SAVED_AT},
         {"skills",
          R"({"skills":[{"type":2,"level":1,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":600.0}]})"}});
    EXPECT_EQ(Record(SkillType::SuperSpeed).level, 1);
    EXPECT_EQ(Record(SkillType::SuperSpeed).timeLeft, 6);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>6s</color>");
    EXPECT_EQ(Record(SkillType::Bomb).level, 0);
    EXPECT_FALSE(Shown(SkillType::Bomb));

    // A level no play reaches starts the skill unbought, and its row can be priced. A stopped
    // super speed locked a day ahead waits its cool-down, not its run on top of it.
    Boot(
        540, 960,
        {{"savedAt", SAVED_AT},
         {"skills",
          R"({"skills":[{"type":0,"level":2147483647,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":0.0},)"
          R"({"type":2,"level":1,"endDateOfWaiting":"2026-12-24T09:00:00Z","timeLeft":0.0}]})"}});
    EXPECT_EQ(Record(SkillType::Bomb).level, 0);
    EXPECT_FALSE(Shown(SkillType::Bomb));
    EXPECT_EQ(Label(SkillType::SuperSpeed), "2m40s");
    // Opening the panel is what asks for the prices of the rows, and 0.6 s lets it appear, so a
    // level that could not be priced would throw in here.
    EXPECT_NO_THROW({
        SkillsPanel::Instance().ShowOrClosePanel();
        game->Advance(0.6);
    });
    EXPECT_TRUE(PanelManager::Instance().IsPanelVisible(game::Panel::Skills));

    // An unbought super speed runs nothing, whatever time it has stored.
    Boot(540, 960,
         {{"savedAt", SAVED_AT},
          {"skills",
           R"({"skills":[{"type":2,"level":0,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":4.0}]})"}});
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The leftover time is cleared as well, so buying the skill later does not find an old run to
    // resume.
    EXPECT_EQ(Record(SkillType::SuperSpeed).timeLeft, 0);
}

TEST_F(SkillsTest, TwoTapsOfOneFrameFireOnceAndTheBombIgnoresTapsWhileItGoesOff) {
    Boot(540, 960, {}, {{"tunnels", "4"}});
    game->Frames(10);
    Buy(SkillType::Bomb);
    Buy(SkillType::MidasTouch);
    Buy(SkillType::SuperSpeed);
    testing::AnalyticsRecorder analytics;
    const auto away = [] {
        int count = 0;
        for (int t = 1; t <= 4; ++t) {
            for (int b = 1; b <= 8; ++b) count += BlockOf(t, b).WasDestroyed() ? 1 : 0;
        }
        return count;
    };
    const auto supers = [] {
        int count = 0;
        for (int t = 1; t <= 4; ++t) {
            for (int b = 1; b <= 8; ++b) count += BlockOf(t, b).isSuper ? 1 : 0;
        }
        return count;
    };
    engine::Button& midas = *Of(SkillType::MidasTouch).button;
    const int supersBefore = supers();
    midas.onClick.Invoke();
    midas.onClick.Invoke();
    EXPECT_EQ(supers(), supersBefore + 3);

    engine::Button& bomb = *Of(SkillType::Bomb).button;
    bomb.onClick.Invoke();
    bomb.onClick.Invoke();
    game->Frames(7);
    bomb.onClick.Invoke();
    game->Advance(0.45);
    EXPECT_EQ(away(), 6) << "one burst";
    game->Advance(0.1);  // the bomb reports once its burst is over

    engine::Button& superSpeed = *Of(SkillType::SuperSpeed).button;
    superSpeed.onClick.Invoke();
    superSpeed.onClick.Invoke();
    // One use, one event each, in the words the reports are read by (the bomb's blocks report
    // their own).
    std::vector<std::string> used = analytics.events();
    std::erase_if(used, [](const std::string& e) { return !e.ends_with(" skill was used"); });
    EXPECT_EQ(used, (std::vector<std::string>{"Midas Touch skill was used", "Bomb skill was used",
                                              "Super Speed skill was used"}));
}

// A what-if economy sets the skills' values and cool-downs and what the power-ups give, as the
// shipped one sets today's.
TEST_F(SkillsTest, TheEconomyInForceSetsSkillValuesCoolDownsAndPowerUpRuns) {
    const Economy shipped = Economy::Current();
    Economy::Use(Economy::Parse(Economy::ShippedText(), "what-if",
                                {"skills.SuperSpeed.startValue=10", "skills.SuperSpeed.waitTime=30",
                                 "powerUps.MoreMoney.amountAfterWatchingAd=45"}));
    Boot();
    HireFirstDrill();
    Buy(SkillType::SuperSpeed);
    Fire(SkillType::SuperSpeed);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "<color=green>12s</color>");
    game->Advance(12.1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Label(SkillType::SuperSpeed), "30s");
    game->Advance(30.1);
    EXPECT_TRUE(Of(SkillType::SuperSpeed).IsReady());
    const PowerUp& moreMoney = *PowerUps::Instance().powerUps.at(static_cast<size_t>(PowerUpType::MoreMoney));
    EXPECT_EQ(moreMoney.GetTakeText(true), PowerUpRules::GetTakeText(45, true));
    EXPECT_EQ(moreMoney.GetTakeText(false), PowerUpRules::GetTakeText(30, true));
    Economy::Use(shipped);
}

}  // namespace
}  // namespace game
