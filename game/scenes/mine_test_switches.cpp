#include "game/scenes/mine_test_switches.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/boosts/experience.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_value_rules.h"
#include "game/persistence/tunnels_data.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

// The whole number of a setting within [min, max], or none with an error line.
std::optional<int> Count(const char* name, int min, int max) {
    const std::string text = engine::Settings::Get(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        engine::Log::Error("--set " + std::string(name) + "=" + text + ": expected a whole number from " +
                           std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return value;
}

// An amount the wallet can hold under `name`'s key, or none with an error line.
std::optional<BigInteger> Amount(const char* name) {
    const std::string text = engine::Settings::Get(name);
    try {
        BigInteger amount(text, 10);
        if (const auto problem = SaveValueRules::Problem(name, amount)) {
            engine::Log::Error("--set " + std::string(name) + "=" + text + ": the amount " + *problem);
            return std::nullopt;
        }
        return amount;
    } catch (const std::exception& e) {
        engine::Log::Error("--set " + std::string(name) + "=" + text + ": " + e.what());
        return std::nullopt;
    }
}

int OpenTunnels() {
    const auto& records = Player::tunnelsData().tunnels;
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const TunnelData& r) {
        return r.state == TunnelState::Unlocked;
    }));
}

}  // namespace

void MineTestSwitches::OnEnable() {
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED,
                              Listener::Of(this, &MineTestSwitches::Apply));
}

void MineTestSwitches::OnDisable() {
    EventManager::RemoveListener(EventName::SAVE_GAME_LOADING_COMPLETED,
                                 Listener::Of(this, &MineTestSwitches::Apply));
}

void MineTestSwitches::Apply() {
    using engine::Settings;
    // The level first, so that the tunnel left locked at the bottom shows its buy buttons.
    if (Settings::Has(LEVEL_SETTING)) {
        if (auto level = Count(LEVEL_SETTING, 1, Experience::MAX_LEVEL)) {
            Player::SetLevel(*level);
            Experience::Instance().OnLevelSet();
        }
    }
    if (Settings::Has(MONEY_SETTING)) {
        if (auto money = Amount(MONEY_SETTING)) Player::SetMoney(*money);
    }
    if (Settings::Has(CRYSTALS_SETTING)) {
        if (auto crystals = Amount(CRYSTALS_SETTING)) Player::SetCrystals(*crystals);
    }
    std::optional<int> tunnels, workers;
    if (Settings::Has(TUNNELS_SETTING)) tunnels = Count(TUNNELS_SETTING, 1, TunnelsData::MAX_TUNNELS - 1);
    if (Settings::Has(WORKERS_SETTING)) workers = Count(WORKERS_SETTING, 0, TunnelsData::MAX_TUNNELS);
    if (tunnels || workers) StartRoutine(BuildMine(tunnels.value_or(0), workers.value_or(0)));
}

// A frame between tunnels lets each new one start following the camera before the view moves on,
// as when the player opens them one by one.
engine::Routine MineTestSwitches::BuildMine(int tunnels, int workers) {
    TunnelsManager& mine = TunnelsManager::Instance();
    while (OpenTunnels() < tunnels) {
        mine.UnlockLastTunnel();
        CameraSettings::Instance().MoveToBottom();
        co_await engine::NextFrame();
    }
    for (int i = 0; i < workers; ++i) mine.EmployWorkerInLastTunnel(false);
    // The new ores of the tunnels opened on the way are nothing new to the player.
    PanelManager::Instance().TryToClosePanel(Panel::Block);
}

}  // namespace game
