#pragma once

namespace game {

// The facts that travel over the event bus.
struct EventName {
    static constexpr const char* SAVE_GAME_LOADING_COMPLETED = "saveGameLoadingCompleted";
    static constexpr const char* AD_AVAILABILITY_CHANGED = "adAvailabilityChanged";
    static constexpr const char* CAMERA_WAS_MOVED = "cameraWasMoved";
    static constexpr const char* ON_APPLICATION_PAUSE_OR_QUIT = "onApplicationPauseOrQuit";
    // The player changed a setting: whoever shows amounts or plays a motion looks again.
    static constexpr const char* SETTINGS_CHANGED = "settingsChanged";
};

}  // namespace game
