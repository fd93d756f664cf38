#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

// Starts the game once the stored game is read ("saveGameLoadingCompleted"): the player's state
// first, then every manager in a fixed order, because later managers rely on what earlier ones
// set up. Nothing reads saved state before this. The game scene places it right after the player,
// so it hears the event before any listener placed later.
class GameStartUp : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The managers the last start started, in the order it started them.
    const std::vector<std::string_view>& sequence() const { return _sequence; }

private:
    void Run();
    template <class Manager>
    void Start(std::string_view name);

    std::vector<std::string_view> _sequence;
};

}  // namespace game
