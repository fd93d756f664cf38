#include "engine/core/object.h"
#include "game/boosts/crystals.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skills.h"
#include "game/boosts/super_speed.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/object_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/scenes/scenes.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {
template <class T>
T* Place(engine::Object* parent, const char* name) {
    return engine::Object::Create(name, parent)->AddComponent<T>();
}
}  // namespace

void Scenes::BuildGame() {
    engine::Object* managers = engine::Object::Create("Managers");
    Place<EventManager>(managers, "EventManager");
    Place<SaveGame>(managers, "SaveGame");
    Place<Player>(managers, "Player");
    Place<ObjectPool>(managers, "ObjectPool");
    Place<Experience>(managers, "Experience");
    Place<Upgrades>(managers, "Upgrades");
    Place<DoubleIncome>(managers, "DoubleIncome");
    Place<TunnelsManager>(managers, "TunnelsManager");
    Place<CameraSettings>(managers, "CameraSettings");
    Skills* skills = Place<Skills>(managers, "Skills");
    skills->superSpeed = Place<SuperSpeed>(&skills->object(), "SuperSpeed");
    Place<Crystals>(managers, "Crystals");
    Place<OfflineIncome>(managers, "OfflineIncome");
    Place<PowerUps>(managers, "PowerUps");
    Place<Tutorial>(managers, "Tutorial");
    Place<TopBar>(managers, "TopBar");
    Place<TransformWorldPositionToRectTransformPosition>(managers,
                                                         "TransformWorldPositionToRectTransformPosition");
}

}  // namespace game
