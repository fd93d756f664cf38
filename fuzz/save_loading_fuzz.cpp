// Feeds the save loader arbitrary stored entries: the game must always finish its start-up.
//
// The input is cut at 0xFF bytes into one value per save key, in the keys' order. A value whose
// first byte is even is stored as it is; an odd one is scrambled first, so that the fuzzer reaches
// the JSON and the records beneath the envelope. A game with no commit time is never read, so
// without a value of its own "savedAt" holds a readable one.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/xor_cipher.h"
#include "game/scenes/scenes.h"

namespace {

constexpr std::string_view LAST_START = "Start-up: TransformWorldPositionToRectTransformPosition";
bool startedUp = false;

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::Log::SetSink(
        [](engine::LogLevel, std::string_view message) { startedUp |= message == LAST_START; });
    engine::Runtime::SetRethrowExceptions(true);
    engine::Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
    game::Scenes::Register();
}

engine::MemoryPreferences::Table Entries(std::string_view input) {
    engine::MemoryPreferences::Table stored{{game::SaveGameData::EntryName(game::SaveKeyName::SAVED_AT),
                                             game::SaveEntryFormat::Encode("12/22/2026 23:00:00")}};
    for (std::string_view key : game::SaveKeyName::GetAllFields()) {
        if (input.empty()) break;
        const size_t end = std::min(input.find('\xff'), input.size());
        std::string value(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
        if (!value.empty() && (static_cast<uint8_t>(value[0]) & 1))
            value = game::XORCipher::Encrypt(value.substr(1));
        stored[game::SaveGameData::EntryName(key)] = std::move(value);
    }
    return stored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    engine::PreferencesStore::Install(std::make_unique<engine::MemoryPreferences>(
        Entries(std::string_view(reinterpret_cast<const char*>(data), size))));
    startedUp = false;
    engine::SceneManager::LoadScene(game::Scenes::GAME);
    engine::SceneManager::ProcessPending();
    engine::Runtime::Tick(1.0f / 60.0f);
    if (!startedUp) std::abort();
    engine::Runtime::Reset();
    return 0;
}
