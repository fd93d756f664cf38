#include "game/persistence/save_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/persistence/player.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/xor_cipher.h"
#include "game/scenes/scenes.h"
#include "support/event_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

using namespace std::chrono;
using testing::EventRecorder;
using testing::GameHarness;

// The store on its own, without the other managers, so that only the test's saves schedule
// commits.
class SaveGameTest : public ::testing::Test {
protected:
    void Start(engine::MemoryPreferences::Table stored = {}) {
        game.reset();
        game = std::make_unique<GameHarness>(std::move(stored));
        engine::Object::Create("EventManager")->AddComponent<EventManager>();
        loaded = EventRecorder::Listen(EventName::SAVE_GAME_LOADING_COMPLETED);
        engine::Object::Create("SaveGame")->AddComponent<SaveGame>();
        game->Frames(1);
    }

    engine::MemoryPreferences& store() { return game->store(); }
    // The JSON text under the scramble of a key's entry.
    std::string Underneath(std::string_view key) {
        return XORCipher::Decrypt(store().Get(SaveGameData::EntryName(key)).value_or("")).value_or("<none>");
    }
    // The text of an entry as last flushed, whereas Underneath looks at the live store. It throws
    // if the key was not flushed, so the tests assert the flush count first.
    std::string Flushed(std::string_view key) {
        return SaveEntryFormat::Decode(store().Flushed().at(SaveGameData::EntryName(key)))
            .text.value_or("<none>");
    }

    std::unique_ptr<GameHarness> game;
    // Not owned here; Start sets it anew, and it stays null in a test that builds its harness by
    // hand.
    EventRecorder* loaded = nullptr;
};

TEST_F(SaveGameTest, TheFirstSaveOfARunCommitsOneSecondLater) {
    Start();
    SaveGame::SaveInt(SaveKeyName::LEVEL, 5);
    // Sixty frames make one second, so frame 59 is the last one without a commit.
    game->Frames(59);
    EXPECT_EQ(store().FlushCount(), 0);
    game->Frames(1);
    ASSERT_EQ(store().FlushCount(), 1);
    EXPECT_EQ(Flushed(SaveKeyName::LEVEL), "5");
    EXPECT_EQ(Flushed(SaveKeyName::SAVED_AT), "12/23/2026 09:00:01");
}

TEST_F(SaveGameTest, ATimedCommitComesFiveSecondsAfterTheLastOneRoundedUpToWholeSeconds) {
    struct Case {
        int framesSinceCommit;
        int expectedWaitFrames;
    };
    // 2 s after a commit: 3 s; 0.3 s after: 4.7 s rounded up to 5; 4 s or more: the shortest, 1 s.
    for (const Case& c : {Case{120, 180}, Case{18, 300}, Case{240, 60}, Case{600, 60}}) {
        // A new game per case brings the flush count back to 0. The first 60 frames then produce
        // the commit from which the wait is measured. With 600 frames the rule would give 5 - 10 =
        // -5 s, which the one-second minimum lifts to 1 s, or 60 frames.
        Start();
        SaveGame::SaveInt(SaveKeyName::LEVEL, 1);
        game->Frames(60);
        ASSERT_EQ(store().FlushCount(), 1);
        game->Frames(c.framesSinceCommit);
        SaveGame::SaveInt(SaveKeyName::LEVEL, 2);
        game->Frames(c.expectedWaitFrames - 1);
        EXPECT_EQ(store().FlushCount(), 1) << c.framesSinceCommit << " frames after the commit";
        game->Frames(1);
        EXPECT_EQ(store().FlushCount(), 2) << c.framesSinceCommit << " frames after the commit";
    }
}

TEST_F(SaveGameTest, SavesWhileACommitIsPendingAreAllCarriedByThatOneCommit) {
    Start();
    for (int level = 1; level <= 50; ++level) {
        SaveGame::SaveInt(SaveKeyName::LEVEL, level);
        game->Frames(1);
    }
    // The loop took 50 frames, so these 9 make 59 since the first save. Had a later save restarted
    // the timer, the commit would not come on the next frame.
    game->Frames(9);
    EXPECT_EQ(store().FlushCount(), 0);
    game->Frames(1);
    ASSERT_EQ(store().FlushCount(), 1) << "the first save's commit, one second after it";
    EXPECT_EQ(Flushed(SaveKeyName::LEVEL), "50");
    game->Frames(600);
    EXPECT_EQ(store().FlushCount(), 1);
}

TEST_F(SaveGameTest, PauseAndQuitRaiseTheirEventFirstThenCommitAtOnceInPlaceOfThePendingCommit) {
    for (bool quit : {false, true}) {
        Start();
        SaveGame::SaveInt(SaveKeyName::LEVEL, 5);
        int flushesWhenHeard = -1;
        EventRecorder* heard = EventRecorder::Listen(SaveGame::applicationPauseOrQuit, [&] {
            flushesWhenHeard = store().FlushCount();
            SaveGame::SaveInt(SaveKeyName::LEVEL, 6);
        });
        if (quit) {
            engine::Runtime::DispatchApplicationQuit();
        } else {
            engine::Runtime::DispatchApplicationPause(true);
        }
        EXPECT_EQ(heard->heard, 1);
        EXPECT_EQ(flushesWhenHeard, 0);
        ASSERT_EQ(store().FlushCount(), 1);
        EXPECT_EQ(Flushed(SaveKeyName::LEVEL), "6") << "what the listeners saved is in the commit";
        game->Frames(600);
        EXPECT_EQ(store().FlushCount(), 1) << "the pending commit was cancelled";
    }
}

TEST_F(SaveGameTest, APauseOrQuitBeforeTheGameIsLoadedKeepsTheTimeAway) {
    // Built without Start, because its frame would finish loading. A commit at this point would
    // stamp the current time over savedAt and the time away would be lost. Nothing is flushed, and
    // after the frame the hour from 08:00 to 09:00 is still there as 3600 seconds.
    game = std::make_unique<GameHarness>(GameHarness::Entries({{"savedAt", "12/23/2026 08:00:00"}}));
    engine::Object::Create("SaveGame")->AddComponent<SaveGame>();
    engine::Runtime::DispatchApplicationPause(true);
    engine::Runtime::DispatchApplicationQuit();
    EXPECT_EQ(store().FlushCount(), 0);
    game->Frames(1);
    EXPECT_EQ(SaveGame::GetOfflineTime(), 3600);
}

TEST_F(SaveGameTest, AFailingPauseListenerDoesNotStopTheCommit) {
    Start();
    engine::Runtime::SetRethrowExceptions(false);
    SaveGame::SaveInt(SaveKeyName::LEVEL, 5);
    EventRecorder::Listen(SaveGame::applicationPauseOrQuit, [] { throw std::runtime_error("boom"); });
    engine::Runtime::DispatchApplicationPause(true);
    ASSERT_EQ(store().FlushCount(), 1);
    EXPECT_EQ(Flushed(SaveKeyName::LEVEL), "5");
    EXPECT_TRUE(game->log().Contains(engine::LogLevel::Error, "Unhandled error in event listener: boom"));
}

TEST_F(SaveGameTest, ResumingRaisesNothingAndCommitsNothing) {
    Start();
    EventRecorder* heard = EventRecorder::Listen(SaveGame::applicationPauseOrQuit);
    engine::Runtime::DispatchApplicationPause(false);
    EXPECT_EQ(heard->heard, 0);
    EXPECT_EQ(store().FlushCount(), 0);
}

TEST_F(SaveGameTest, OfflineTimeIsTheWholeSecondsSinceTheLastCommitWithHalvesToEven) {
    const auto savedAt = sys_days{year{2026} / 12 / 23} + hours{8};
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A clock set back by 30 s gives
    // 0 rather than a negative time. 3e9 s exceeds the largest 32-bit integer, about 2.147e9, and
    // also counts as 0.
    const std::pair<double, int> cases[] = {
        {1.4, 1}, {2.5, 2}, {3.5, 4}, {0.4, 0}, {420, 420}, {-30, 0}, {3e9, 0},
    };
    for (const auto& [secondsAway, expected] : cases) {
        Start(GameHarness::Entries({{"savedAt", "12/23/2026 08:00:00"}}));
        // The clock is moved after loading and the answer follows it, so the time away runs up to
        // the moment of the call.
        engine::Clock::UseVirtual(savedAt + duration_cast<nanoseconds>(duration<double>(secondsAway)));
        EXPECT_EQ(SaveGame::GetOfflineTime(), expected) << secondsAway << " s away";
    }
    Start();
    EXPECT_EQ(SaveGame::GetOfflineTime(), 0) << "never committed";
}

TEST_F(SaveGameTest, EntriesHoldTheTextFormAsAJsonStringUnderTheScramble) {
    Start();
    SaveGame::SaveInt(SaveKeyName::LEVEL, 5);
    SaveGame::SaveBigInteger(SaveKeyName::MONEY, 256);
    SaveGame::SaveBigInteger(SaveKeyName::CRYSTALS, 0);
    SaveGame::SaveFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, 0.25f);
    SaveGame::SaveString(SaveKeyName::TUNNELS, R"({"tunnels":[]})");
    // savedAt is written by the commit itself, so the reads below have to come after it.
    SaveGame::ForceInstantCommit();
    EXPECT_EQ(Underneath(SaveKeyName::LEVEL), R"("5")");
    EXPECT_EQ(Underneath(SaveKeyName::MONEY), R"("AQA=")");
    EXPECT_EQ(Underneath(SaveKeyName::CRYSTALS), R"("")");
    EXPECT_EQ(Underneath(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE), R"("0.25")");
    EXPECT_EQ(Underneath(SaveKeyName::TUNNELS), R"("{\"tunnels\":[]}")");
    EXPECT_EQ(Underneath(SaveKeyName::SAVED_AT), R"("12/23/2026 09:00:00")");
}

TEST_F(SaveGameTest, GettersAnswerTheDefaultTheSavedValueOrAKindMismatch) {
    Start();
    EXPECT_EQ(SaveGame::GetInt(SaveKeyName::LEVEL, 1), 1);
    SaveGame::SaveInt(SaveKeyName::LEVEL, 5);
    EXPECT_EQ(SaveGame::GetInt(SaveKeyName::LEVEL, 1), 5);
    try {
        SaveGame::GetFloat(SaveKeyName::LEVEL, 0);
        // Reached only if GetFloat returned without throwing; otherwise the test would pass in
        // silence.
        ADD_FAILURE() << "no kind mismatch";
    } catch (const SaveValueKindError& error) {
        EXPECT_STREQ(
            error.what(),
            "The value type you're trying to get (float) differs from the one stored in the SaveGame (int).");
    }
    // An amount saved during play reads back as the amount, as it does after a load.
    SaveGame::SaveBigInteger(SaveKeyName::MONEY, 256);
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::MONEY, 0), 256);
}

TEST_F(SaveGameTest, LoadingReadsEveryKeyAsItsKindAndNothingElse) {
    // The defaults passed to the getters differ from the stored values, so a default cannot be
    // taken for a loaded value. Crystals, for example, is asked for with 1 and must answer 0.
    Start(GameHarness::Entries({{"savedAt", "12/23/2026 08:59:00"},
                                {"money", "AQA="},
                                {"crystals", ""},
                                {"experience", "Bw=="},
                                {"fractionalPartOfExperience", "0.25"},
                                {"level", "5"},
                                {"tunnels", R"({"tunnels":[]})"},
                                {"notAKey", "read by nobody"}}));
    EXPECT_EQ(loaded->heard, 1);
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::MONEY, 1), 256);
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::CRYSTALS, 1), 0) << "no bytes is zero";
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::EXPERIENCE, 1), 7);
    EXPECT_EQ(SaveGame::GetFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, 0), 0.25f);
    EXPECT_EQ(SaveGame::GetInt(SaveKeyName::LEVEL, 1), 5);
    EXPECT_EQ(SaveGame::GetString(SaveKeyName::TUNNELS, ""), R"({"tunnels":[]})");
    EXPECT_EQ(SaveGame::Get(SaveKeyName::SAVED_AT, DateTime::MIN_VALUE),
              DateTime::ParseGeneral("12/23/2026 08:59:00"));
    EXPECT_EQ(SaveGame::GetString("notAKey", "absent"), "absent");
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SaveGameTest, WithoutACommitTimeNothingIsLoadedButLoadingStillCompletes) {
    // Both entries are readable; only savedAt is missing, and that alone makes the getters answer
    // their defaults.
    Start(GameHarness::Entries({{"money", "AQA="}, {"level", "5"}}));
    EXPECT_EQ(loaded->heard, 1);
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::MONEY, 0), 0);
    EXPECT_EQ(SaveGame::GetInt(SaveKeyName::LEVEL, 1), 1);
}

TEST_F(SaveGameTest, ADamagedEntryIsLeftOutWithAnErrorAndTheStoreIsCopiedOnceBeforeItIsWritten) {
    engine::MemoryPreferences::Table stored =
        GameHarness::Entries({{"savedAt", "12/23/2026 08:59:00"}, {"crystals", "Bw=="}, {"level", "five"}});
    // Each entry breaks at a different point: money and skills at the base64, the latter through
    // one surplus character, tunnels at the UTF-8, experience at the JSON, and the fraction
    // because it is a bare number instead of a string. Level, above, decodes well but is no
    // integer. That makes the six errors expected below.
    stored["savegame money"] = "%%% not base64";
    stored["savegame tunnels"] = XORCipher::Encrypt("\"\xff\"");
    stored["savegame experience"] = XORCipher::Encrypt("{not json");
    stored["savegame fractionalPartOfExperience"] = XORCipher::Encrypt("0.25");
    stored["savegame skills"] = XORCipher::Encrypt("\"\"") + "A";
    Start(stored);

    EXPECT_EQ(loaded->heard, 1);
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::CRYSTALS, 0), 7) << "readable entries are kept";
    EXPECT_EQ(SaveGame::GetBigInteger(SaveKeyName::MONEY, 1), 1);
    EXPECT_EQ(SaveGame::GetInt(SaveKeyName::LEVEL, 1), 1);
    EXPECT_EQ(SaveGame::GetString(SaveKeyName::TUNNELS, "none"), "none");
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 6u);
    for (const char* key :
         {"money", "level", "tunnels", "experience", "fractionalPartOfExperience", "skills"}) {
        bool named = false;
        for (const auto& entry : game->log().Entries()) {
            named |= entry.level == engine::LogLevel::Error &&
                     entry.message.starts_with("Saved entry '" + std::string(key) + "' cannot be read");
        }
        EXPECT_TRUE(named) << key;
    }

    EXPECT_TRUE(store().PreservedCopies().empty()) << "nothing was written yet";
    // The copy has to be made before the first write, while the store still equals what was
    // loaded. The second commit must not make another, as it would hold the store already written
    // over.
    SaveGame::SaveInt(SaveKeyName::LEVEL, 2);
    SaveGame::ForceInstantCommit();
    SaveGame::ForceInstantCommit();
    ASSERT_EQ(store().PreservedCopies().size(), 1u);
    EXPECT_EQ(store().PreservedCopies().front(), stored);

    // With the copy made, the damaged entries leave the live store, so the next launch reads a
    // clean store: no error, no second copy.
    const engine::MemoryPreferences::Table flushed = store().Flushed();
    // Level is not in this list although it was damaged, because the save of 2 gave it a new,
    // readable entry.
    for (const char* key : {"money", "tunnels", "experience", "fractionalPartOfExperience", "skills"})
        EXPECT_FALSE(flushed.contains(SaveGameData::EntryName(key))) << key;
    EXPECT_EQ(Flushed(SaveKeyName::LEVEL), "2");
    EXPECT_EQ(Flushed(SaveKeyName::CRYSTALS), "Bw==");
    // The table was copied into a local, so it outlives the harness that Start destroys.
    Start(flushed);
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
    SaveGame::SaveInt(SaveKeyName::LEVEL, 3);
    SaveGame::ForceInstantCommit();
    EXPECT_TRUE(store().PreservedCopies().empty());
}

TEST_F(SaveGameTest, ATextSavedForLaterIsMadeOnceWhenTheStoreNeedsItFromWhatItReadsThen) {
    Start();
    const std::string entry = SaveGameData::EntryName(SaveKeyName::TUNNELS);
    int made = 0;
    std::string record = R"({"tunnels":[]})";
    const auto saveLater = [&] {
        SaveGame::SaveStringLater(SaveKeyName::TUNNELS, [&] {
            ++made;
            return record;
        });
    };
    for (const char* text : {R"({"tunnels":[1]})", R"({"tunnels":[1,2]})", R"({"tunnels":[1,2,3]})"}) {
        record = text;
        saveLater();
        game->Frames(1);
    }
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(store().Has(entry));
    game->Frames(60);
    EXPECT_EQ(made, 1) << "one text for the commit";
    EXPECT_EQ(Flushed(SaveKeyName::TUNNELS), R"({"tunnels":[1,2,3]})");

    // A read of the key, and the end of the scene, need it too.
    record = R"({"tunnels":[4]})";
    saveLater();
    EXPECT_EQ(SaveGame::GetString(SaveKeyName::TUNNELS, ""), record);
    EXPECT_EQ(made, 2);
    record = R"({"tunnels":[5]})";
    saveLater();
    engine::Object::Destroy(&SaveGame::Instance().object());
    game->Frames(1);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(Underneath(SaveKeyName::TUNNELS), R"("{\"tunnels\":[5]}")");
}

TEST(SaveGameClearTest, ClearingEmptiesTheStoreAndRestartsWithAFreshGame) {
    GameHarness game;
    game.Boot();
    Player::SetMoney(500);
    // Leaves money flushed and the level saved after it still waiting for a commit, so clearing
    // has to drop both.
    SaveGame::ForceInstantCommit();
    SaveGame::SaveInt(SaveKeyName::LEVEL, 3);

    SaveGame::ClearSavedGame();
    // What the old scene still saves in the same frame belongs to the deleted game.
    Player::SetMoney(900);
    // Even a forced commit must write nothing between clearing and the restart; otherwise the 900
    // would bring the deleted game back.
    SaveGame::ForceInstantCommit();
    EXPECT_TRUE(game.store().Keys().empty());
    EXPECT_TRUE(game.store().Flushed().empty());

    // The change of scene takes effect with the next frame. The splash scene then leads on to the
    // game scene, where money is 0 and not the 900 set before the restart.
    game.Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::SPLASH);
    game.Advance(4);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::GAME);
    EXPECT_EQ(Player::money(), 0);
    EXPECT_TRUE(Player::WasGameLaunchedForFirstTime());
    EXPECT_FALSE(game.store().Has("savegame money"));
}

}  // namespace
}  // namespace game
