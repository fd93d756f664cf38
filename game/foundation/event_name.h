#pragma once

namespace game {

// The facts that travel over the event bus; the others are typed notifications of their owners.
struct EventName {
    static constexpr const char* SAVE_GAME_LOADING_COMPLETED = "saveGameLoadingCompleted";
};

}  // namespace game
