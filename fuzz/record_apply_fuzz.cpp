// Boots the game on a stored game one of whose records is arbitrary JSON, as a damaged disk or a
// hand edit might leave it, and plays a few frames. Whatever the record holds, the managers start
// without an exception escaping, and what the store holds afterwards is all read by loading: a
// record the game could not use was reported and replaced, never stored again as it was.
//
// The first byte of the input picks the record (in the order of the save's keys), the rest is its
// JSON text; an input that is not UTF-8 text is passed over.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/util/utf8.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/stored_game.h"
#include "support/game_harness.h"

namespace {

std::vector<std::string_view> RecordKeys() {
    std::vector<std::string_view> keys;
    game::ForEachSavedRecord([&]<class Record>() { keys.push_back(game::SaveKeyName::KeyOf<Record>()); });
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::string_view> KEYS = RecordKeys();
    const std::string_view key = KEYS[data[0] % KEYS.size()];
    const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The game stores only text; bytes that are none are the envelope's, which the loading target
    // covers.
    if (!engine::Utf8::IsValid(json)) return 0;
    const std::map<std::string, std::string> stored{
        {"savedAt", "12/23/2026 08:00:00"},
        {"money", "AQA="},
        {"crystals", "Cg=="},
        {"experience", "ZA=="},
        {"level", "3"},
        {"fractionalPartOfExperience", "0.5"},
        {std::string(key), std::string(json)},
    };
    game::testing::GameHarness game(game::testing::GameHarness::Entries(stored));
    game.Boot();
    game.Frames(3);
    const std::vector<game::SaveEntryProblem> problems = game::StoredGame::Problems(game.store());
    if (!problems.empty()) {
        std::fprintf(stderr, "the game stores what loading refuses: %s (%s)\n", problems.front().key.c_str(),
                     problems.front().reason.c_str());
        std::abort();
    }
    return 0;
}
