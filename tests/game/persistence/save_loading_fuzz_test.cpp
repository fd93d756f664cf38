/*
 * Boots the whole game 400 times from randomly damaged saves and checks that it still starts and
 * stays within its limits. Mutator makes each entry from a realistic seed text, damaging it at one
 * of the layers between the text and its stored form, or from noise. The random generator has a
 * fixed seed, so a round that fails fails again on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/util/base64.h"
#include "game/boosts/experience.h"
#include "game/persistence/player.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/xor_cipher.h"
#include "support/game_harness.h"

namespace game {
namespace {

// Text forms a real game could have stored, per key, as seeds for the mutations.
const std::map<std::string_view, std::vector<std::string>> SEEDS = {
    {SaveKeyName::MONEY, {"AQA=", "", "EjRWeJq83vA="}},
    {SaveKeyName::CRYSTALS, {"Bw==", "//8="}},
    {SaveKeyName::EXPERIENCE, {"LQ==", "Mg=="}},
    {SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, {"0.25", "0", "1E-05"}},
    {SaveKeyName::LEVEL, {"5", "1", "2234"}},
    {SaveKeyName::TUNNELS,
     {R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00","worker":{"powerLevel":3,"speedLevel":1}},)"
      R"({"state":1,"unlockingStartedAt":"2026-12-23T08:59:00.5Z","worker":null}]})"}},
    {SaveKeyName::UPGRADES, {R"({"upgrades":[{"type":0,"level":2},{"type":5,"level":0}]})"}},
    {SaveKeyName::SKILLS,
     {R"({"skills":[{"type":2,"level":1,"endDateOfWaiting":"2026-12-23T09:10:00Z","timeLeft":4.5}]})"}},
    {SaveKeyName::CRYSTALS_PANEL, {R"({"freeCrystalsWaitEndTime":"2026-12-23T12:00:00Z"})"}},
    {SaveKeyName::DOUBLE_INCOME, {R"({"endTime":"2026-12-23T13:00:00Z"})"}},
    {SaveKeyName::TUTORIAL, {R"({"shownTutorials":[0,2,7],"skip":true})"}},
    {SaveKeyName::POWER_UPS, {R"({"lastType":3,"timeLeft":12.5})", R"({"lastType":null,"timeLeft":0.0})"}},
    {SaveKeyName::SAVED_AT, {"12/23/2026 08:00:00"}},
};

// One generator feeds every choice, so the sequence depends on the order of the calls: one more
// draw anywhere changes all the entries that follow.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : _random(seed) {}

    // Gives 0 to count - 1, so count has to be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    std::string Mutate(std::string text) {
        for (int edits = 1 + Pick(3); edits > 0; --edits) {
            // An empty text gets position 0, where inserting is still valid; replacing and erasing
            // are skipped for it. Earlier edits may have changed the length, so the position is
            // drawn anew for each edit.
            const size_t at = text.empty() ? 0 : static_cast<size_t>(Pick(static_cast<int>(text.size())));
            switch (Pick(5)) {
                case 0:
                    if (!text.empty()) text[at] = RandomByte();
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), RandomByte());
                    break;
                case 2:
                    if (!text.empty()) text.erase(at, 1 + Pick(4));
                    break;
                case 3:
                    // Repeats up to 8 characters in place. substr returns a copy, so the text can
                    // be inserted into itself.
                    text.insert(at, text.substr(at, 1 + Pick(8)));
                    break;
                default:
                    // Inserts a character that means something in JSON or in a number, which gets
                    // further into the parsers than a random byte. The literal has 20 characters,
                    // and index 20 is its terminating nul.
                    text.insert(at, std::string(1, "{}[]\",:0-9.eEtrfnul\\"[Pick(21)]));
                    break;
            }
        }
        return text;
    }

    std::string RandomBytes() {
        std::string bytes(static_cast<size_t>(Pick(40)), '\0');
        for (char& byte : bytes) byte = RandomByte();
        return bytes;
    }

    // One stored entry for the key: well-formed, damaged at one layer or another, or noise.
    std::string Entry(std::string_view key) {
        // Throws for a key without a row in SEEDS, so a key added to SaveKeyName needs one there
        // too.
        const std::vector<std::string>& seeds = SEEDS.at(key);
        const std::string& seed = seeds[static_cast<size_t>(Pick(static_cast<int>(seeds.size())))];
        // From 0 to 5 the damage moves outwards: none, inside the quotes, quotes included, the
        // finished base64, noise that is properly scrambled, and plain noise. Cases 1 and 2 do not
        // escape the seed, so the quotes inside a record already end the JSON string early.
        switch (Pick(6)) {
            case 0:
                return SaveEntryFormat::Encode(seed);
            case 1:
                return XORCipher::Encrypt("\"" + Mutate(seed) + "\"");
            case 2:
                return XORCipher::Encrypt(Mutate("\"" + seed + "\""));
            case 3:
                return Mutate(SaveEntryFormat::Encode(seed));
            case 4:
                return XORCipher::Encrypt(RandomBytes());
            default:
                return RandomBytes();
        }
    }

private:
    char RandomByte() { return static_cast<char>(Pick(256)); }
    std::mt19937 _random;
};

class SaveLoadingFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Debug); }
    // The level belongs to the log as a whole and would outlast the test. It is set to Info,
    // whatever it was before.
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

TEST_F(SaveLoadingFuzzTest, AnyStoredEntriesLoadIntoAPlayableGame) {
    Mutator mutator(20261223);
    for (int round = 0; round < 400; ++round) {
        engine::MemoryPreferences::Table stored;
        for (std::string_view key : SaveKeyName::GetAllFields()) {
            // The commit time is mostly readable, so that the other entries are read at all.
            if (key == SaveKeyName::SAVED_AT && mutator.Pick(4) != 0) {
                stored["savegame savedAt"] = SaveEntryFormat::Encode("12/23/2026 08:00:00");
            } else if (mutator.Pick(8) != 0) {
                stored["savegame " + std::string(key)] = mutator.Entry(key);
            }
        }
        testing::GameHarness game(stored);
        game.Boot();
        const std::vector<std::string> trace = game.StartUpTrace();
        // back() on an empty trace would be undefined, so this check has to be fatal and come
        // first.
        ASSERT_FALSE(trace.empty()) << "round " << round;
        ASSERT_EQ(trace.back(), "TransformWorldPositionToRectTransformPosition") << "round " << round;
        EXPECT_GE(Player::level(), 1);
        EXPECT_LE(Player::level(), Experience::MAX_LEVEL);
        // A fraction that is not a number fails here too, since comparing it with 1 yields false.
        EXPECT_LT(std::fabs(Player::fractionalPartOfExperience()), 1.0f);
        // The game goes on and can be saved.
        Player::AddExperience(Experience::GetPoints(1));
        Player::AddMoney(1);
        game.Advance(1);
    }
}

}  // namespace
}  // namespace game
