#include "game/ui/save_notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "support/game_harness.h"

namespace game {
namespace {

using engine::SaveFailure;
using testing::GameHarness;

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    // Expects one notice in the scene, whether or not it is showing; Shown() asks that separately.
    static SaveNotice& notice() {
        const std::vector<SaveNotice*> notices = engine::Runtime::FindObjectsOfType<SaveNotice>();
        EXPECT_EQ(notices.size(), 1u);
        return *notices.front();
    }
    static bool Shown() { return notice().notice->activeInHierarchy(); }

    // A change of the wallet, and long enough for its timed commit.
    void PlayAndCommit() {
        Player::AddMoney(5);
        game.Advance(6);
    }

    GameHarness game;
};

TEST_F(SaveNoticeTest, ShowsWhileCommitsFailWithTheirReasonAndGoesWithTheFirstThatSucceeds) {
    PlayAndCommit();
    EXPECT_FALSE(Shown());

    struct Case {
        SaveFailure failure;
        const char* reason;
    };
    // The failures follow one another without a success between them, so the text must change
    // while the notice stays up.
    for (const Case& c : {Case{SaveFailure::DiskFull, "The disk is full"},
                          Case{SaveFailure::ReadOnly, "The save file can only be read"},
                          Case{SaveFailure::Unwritable, "The save file cannot be written"}}) {
        game.store().FailWrites(c.failure);
        PlayAndCommit();
        EXPECT_TRUE(Shown()) << c.reason;
        EXPECT_EQ(notice().reasonText->text, c.reason);
    }

    // Space freed, rights fixed: the next commit carries everything that was kept in memory.
    game.store().FailWrites(SaveFailure::None);
    PlayAndCommit();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(game.store().Flushed().count("savegame money"), 1u);
    game.Relaunch();
    game.Boot();
    // Five calls of PlayAndCommit added 5 each, including the three whose commits failed.
    EXPECT_EQ(Player::money(), 25);
}

TEST_F(SaveNoticeTest, ADiskThatStallsThenFailsInATimedCommitHoldsNoFrameUpLosesNothingAndShowsTheNotice) {
    PlayAndCommit();
    const engine::MemoryPreferences::Table committed = game.store().Flushed();
    const int writes = game.store().WritesBegun();
    game.store().StallWrites(true);
    game.store().FailWrites(SaveFailure::DiskFull);
    PlayAndCommit();
    // Half a minute of play on the stalled disk: the frames go on, and no second write piles up.
    game.Advance(30);
    EXPECT_TRUE(game.store().IsSavingInBackground());
    while (game.store().WritesBegun() == writes) std::this_thread::yield();
    EXPECT_EQ(game.store().WritesBegun(), writes + 1);
    EXPECT_FALSE(Shown()) << "the write has not ended";

    // The disk answers: the frame after the writer thread is done, its outcome is in.
    game.store().StallWrites(false);
    while (game.store().IsSavingInBackground()) game.Frames(1);
    game.Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(notice().reasonText->text, "The disk is full");
    EXPECT_EQ(game.store().Flushed(), committed);

    game.store().FailWrites(SaveFailure::None);
    PlayAndCommit();
    while (game.store().IsSavingInBackground()) game.Frames(1);
    game.Frames(1);
    EXPECT_FALSE(Shown());
    game.Relaunch();
    game.Boot();
    EXPECT_EQ(Player::money(), 15);
}

TEST_F(SaveNoticeTest, QuittingWhileATimedCommitIsOnTheDiskWaitsForItAndCommitsWhatCameAfter) {
    game.store().StallWrites(true);
    PlayAndCommit();
    Player::AddMoney(5);
    std::thread disk([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.store().StallWrites(false);
    });
    SaveGame::Instance().OnApplicationQuit();
    disk.join();
    EXPECT_FALSE(game.store().IsSavingInBackground());
    game.Relaunch();
    game.Boot();
    EXPECT_EQ(Player::money(), 10);
}

}  // namespace
}  // namespace game
