#include "game/scenes/game_start_up.h"

#include <string>

#include "engine/core/log.h"
#include "game/boosts/crystals.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skills.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"

namespace game {

void GameStartUp::OnEnable() {
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(this, &GameStartUp::Run));
}

void GameStartUp::OnDisable() {
    EventManager::RemoveListener(EventName::SAVE_GAME_LOADING_COMPLETED,
                                 Listener::Of(this, &GameStartUp::Run));
}

// Each start is kept in the sequence, in the order it ran, and leaves a debug trace.
template <class Manager>
void GameStartUp::Start(std::string_view name) {
    _sequence.push_back(name);
    engine::Log::Debug("Start-up: " + std::string(name));
    Manager::Instance().OnStart();
}

void GameStartUp::Run() {
    Player::Instance().Load();
    _sequence.clear();
    Start<Experience>("Experience");
    Start<Upgrades>("Upgrades");
    Start<DoubleIncome>("DoubleIncome");
    Start<TunnelsManager>("TunnelsManager");
    Start<Skills>("Skills");
    Start<Crystals>("Crystals");
    if (!Player::WasGameLaunchedForFirstTime()) Start<OfflineIncome>("OfflineIncome");
    Start<PowerUps>("PowerUps");
    Start<Tutorial>("Tutorial");
    Start<TopBar>("TopBar");
    Start<TransformWorldPositionToRectTransformPosition>("TransformWorldPositionToRectTransformPosition");
}

}  // namespace game
