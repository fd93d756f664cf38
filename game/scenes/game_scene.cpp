#include "engine/core/object.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/crystals.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/object_pool.h"
#include "game/mine/rock_background.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/scenes/game_start_up.h"
#include "game/scenes/mine_test_switches.h"
#include "game/scenes/scenes.h"
#include "game/scenes/top_bar_scene.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"
#include "game/ui/block_effects.h"
#include "game/ui/level_panel.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {
template <class T>
T* Place(engine::Object* parent, const char* name) {
    return engine::Object::Create(name, parent)->AddComponent<T>();
}
// The mine camera at its values for the tallest screens: the top of the view at y = 6.2.
engine::Camera* AddCamera() {
    engine::Object* object = engine::Object::Create("Main Camera");
    object->transform().SetLocalPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.2f;
    return camera;
}

// Rock behind the whole stack. The art tiles top to bottom only, so one column a little wider than
// any view the camera takes; four tiles follow the view down, which is at most 12.4 units tall.
void AddBackground(engine::Camera* camera) {
    constexpr float TILE = 5.6f;
    constexpr float WIDTH_SCALE = 1.3f;
    constexpr int ROWS = 4;
    engine::Object* background = engine::Object::Create("Background");
    for (int row = 0; row < ROWS; ++row) {
        engine::Object* tile = engine::Object::Create("Rock", background);
        tile->transform().SetLocalPosition({0, 6.2f + TILE / 2 - row * TILE, 0});
        tile->transform().SetLocalScale({WIDTH_SCALE, 1, 1});
        auto* sprite = tile->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("background/rock");
        sprite->sortingOrder = -100;
    }
    auto* rock = background->AddComponent<RockBackground>();
    rock->camera = camera;
    rock->tileHeight = TILE;
}

// What a break or a change of the wallet does beyond the rules, for as long as the managers live.
void ConnectReports(const engine::Object& managers) {
    using BlockListener = EventListener<const BlockBroken&>;
    const engine::LifeToken& scene = managers.Token();
    Player::HearWallet(WalletListener::Of(&EventsManagerMethods::OnWalletChanged, scene),
                       ListenerStage::Report);
    Block::broken.Subscribe(BlockListener::Of(&BlockEffects::PlaySound, scene), ListenerStage::Show);
    Block::broken.Subscribe(BlockListener::Of(&BlockEffects::Animate, scene), ListenerStage::Show);
    Block::broken.Subscribe(BlockListener::Of(&BlockEffects::Report, scene), ListenerStage::Report);
}

}  // namespace

void Scenes::BuildGame() {
    engine::Camera* camera = AddCamera();
    AddBackground(camera);
    engine::Object* managers = engine::Object::Create("Managers");
    Place<EventManager>(managers, "EventManager");
    Place<SaveGame>(managers, "SaveGame");
    Place<Player>(managers, "Player");
    Place<GameStartUp>(managers, "GameStartUp");
    ConnectReports(*managers);
    ObjectPool* pool = Place<ObjectPool>(managers, "ObjectPool");
    Place<Experience>(managers, "Experience");
    Place<Upgrades>(managers, "Upgrades");
    BuildDoubleIncome(*Place<DoubleIncome>(managers, "DoubleIncome"));
    Place<MineTestSwitches>(managers, "MineTestSwitches");
    BuildMine(managers, camera);
    BuildSkills(managers);
    Place<Crystals>(managers, "Crystals");
    Place<OfflineIncome>(managers, "OfflineIncome");
    BuildPowerUps(*Place<PowerUps>(managers, "PowerUps"));
    BuildTutorial(*Place<Tutorial>(managers, "Tutorial"));
    TopBar& topBar = BuildTopBar(managers, *pool);
    Place<TransformWorldPositionToRectTransformPosition>(managers,
                                                         "TransformWorldPositionToRectTransformPosition");
    // The panels come after the managers, whose instances their settings reach.
    LevelPanel& levelPanel = BuildPanels();
    ConnectLevelButton(topBar, levelPanel);
    BuildSettingsPanel(*levelPanel.object().parent(), topBar);
    BuildAds();
    BuildNotices();
    BuildTestPanel(managers);
    BuildFingerTrail();
    BuildFader();
    Sounds::StartMusic();
}

}  // namespace game
