/*
 * Checks the notice that tells the player saving has failed. Each step changes the money and waits
 * for the timed commit, while the store is told to fail in a chosen way or to work again; the
 * notice must follow the latest commit.
 */
#include "game/ui/save_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/persistence/player.h"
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

}  // namespace
}  // namespace game
