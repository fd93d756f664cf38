// Feeds the simulator's profile reader arbitrary files. Whatever a profile holds, reading it either
// gives a profile or refuses it with a reason (std::invalid_argument); nothing else escapes.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "game/simulation/player_profile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        game::PlayerProfile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const std::invalid_argument& refused) {
        if (std::string_view(refused.what()).empty()) std::abort();
    }
    return 0;
}
