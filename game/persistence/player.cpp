#include "game/persistence/player.h"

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
#include "game/persistence/save_game.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"

namespace game {

bool Player::WasGameLaunchedForFirstTime() {
    return SaveGame::GetOfflineTime() == 0;
}

void Player::OnEnable() {
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(this, &Player::Load));
}

void Player::OnDisable() {
    EventManager::RemoveListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(this, &Player::Load));
}

namespace {
// The start-up order leaves a debug trace, which the start-up tests read.
template <class Manager>
void StartManager(const char* name) {
    engine::Log::Debug(std::string("Start-up: ") + name);
    Manager::Instance().OnStart();
}
}  // namespace

void Player::Load() {
    // Every manager reads its saved state here and nowhere earlier; the order is fixed because
    // later managers rely on what earlier ones set up.
    StartManager<Experience>("Experience");
    StartManager<Upgrades>("Upgrades");
    StartManager<DoubleIncome>("DoubleIncome");
    StartManager<TunnelsManager>("TunnelsManager");
    StartManager<Skills>("Skills");
    StartManager<Crystals>("Crystals");
    if (!WasGameLaunchedForFirstTime()) StartManager<OfflineIncome>("OfflineIncome");
    StartManager<PowerUps>("PowerUps");
    StartManager<Tutorial>("Tutorial");
    StartManager<TopBar>("TopBar");
    StartManager<TransformWorldPositionToRectTransformPosition>(
        "TransformWorldPositionToRectTransformPosition");
}

}  // namespace game
