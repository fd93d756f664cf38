// Feeds the import arbitrary files. Whatever a file holds, the import never fails hard, and a file
// it accepts stands for a game that loading reads whole: nothing the import takes is refused at
// the next start.
//
// A checksum guards every real file, which no mutation keeps; an input whose first byte is odd is
// therefore taken as the game's members alone and signed as the export signs them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/util/sha256.h"
#include "game/persistence/save_transfer.h"
#include "game/persistence/stored_game.h"

namespace {

using Json = nlohmann::ordered_json;

// The game's members signed as an export file.
std::string Signed(std::string_view game) {
    const Json members = Json::parse(game, nullptr, false);
    if (members.is_discarded()) return std::string(game);
    Json file;
    file["format"] = game::SaveTransfer::FORMAT;
    file["version"] = game::SaveTransfer::VERSION;
    file["game"] = members;
    file["sha256"] = engine::Sha256Hex(members.dump());
    return file.dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = (data[0] & 1) ? Signed(rest) : std::string(rest);
    std::string error;
    const auto entries = game::SaveTransfer::Import(text, error);
    if (!entries) {
        if (error.empty()) std::abort();
        return 0;
    }
    const engine::MemoryPreferences store({entries->begin(), entries->end()});
    std::string why;
    if (!game::StoredGame::LoadsWhole(store, why)) {
        std::fprintf(stderr, "an imported game does not load: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
