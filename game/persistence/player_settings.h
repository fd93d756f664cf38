#pragma once

#include <memory>
#include <string_view>

#include "game/foundation/notification.h"
#include "game/persistence/settings_data.h"

namespace engine {
class Preferences;
}

namespace game {

// The player's settings, kept in a store of their own beside the saved game (`settings.json` in
// the data folder), so deleting the game keeps them. They reach what they drive at once: the
// sound, the frame rate and the notation of every amount text; then `changed` tells the
// screens to look again.
class PlayerSettings {
public:
    static constexpr std::string_view FILE_NAME = "settings.json";
    static constexpr std::string_view KEY = "settings";
    // The player changed a setting: whoever shows amounts or plays a motion looks again.
    static inline Notification<> changed{"event listener"};

    // Reads the settings from `store` (nullptr: defaults, kept in memory only) and applies them.
    // A stored value that cannot be used is logged and reads as its default.
    static void Install(std::unique_ptr<engine::Preferences> store);
    static const SettingsData& Current();
    // Stores the settings, applies them and tells `changed`. A change is flushed at once
    // (it is rare, and the player expects it to stick) unless `flush` is false: a volume bar being
    // dragged changes many times a second, and Flush follows when the drag is over.
    static void Change(const SettingsData& settings, bool flush = true);
    static void Flush();

private:
    static void Apply();
};

}  // namespace game
