#pragma once

#include "game/foundation/scene_index.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

class CrystalsPanel;
class DoubleIncome;
class LevelPanel;
class PanelManager;
class PowerUps;
class SkillsPanel;
class UpgradesPanel;
class TopBar;
class Tutorial;

// Builds the game's two scenes and their named resources.
struct Scenes : SceneIndex {
    // Makes both scenes loadable by index.
    static void Register();
    static void BuildSplash();
    static void BuildGame();
    // The panels' named resources, and their canvas with the panel controllers.
    static void RegisterPanels();
    // Returns the level panel, which the top bar's level button opens.
    static LevelPanel& BuildPanels();
    // The crystals panel's content resource.
    static void RegisterCrystalsPanel();
    // The offline-income panel's content resource.
    static void RegisterOfflineIncomePanel();
    // The crystals panel's controller on the panels' canvas, which the top bar's plus button opens.
    static CrystalsPanel& BuildCrystalsPanel(engine::Object* panelsCanvas);
    // The upgrades panel's content resource; its controller under the panels' canvas.
    static void RegisterUpgradesPanel();
    static UpgradesPanel& BuildUpgradesPanel(engine::Object* panelsCanvas);
    // The skills panel's content resource; its controller under the panels' canvas.
    static void RegisterSkillsPanel();
    static SkillsPanel& BuildSkillsPanel(engine::Object* panelsCanvas);
    // The main screen's buttons of the three bottom panels, along its lower edge.
    static void BuildBottomButtons(UpgradesPanel& upgrades, SkillsPanel& skills, CrystalsPanel& crystals);
    // The skills' manager under `managers`, and their round buttons on the main screen.
    static void BuildSkills(engine::Object* managers);
    // The ad manager with this build's ad network, its ad card and banner.
    static void BuildAds();
    // Double income's display on the main screen: the watch-ad button, the bar, the time left and
    // the multiplier.
    static void BuildDoubleIncome(DoubleIncome& doubleIncome);
    // The stack of tunnels, its side posts, the camera's manager and the buttons that move the
    // view; the managers of the mine go under `managers`.
    static void BuildMine(engine::Object* managers, engine::Camera* camera);
    // The worker panel's content resource, and its controller on a centred panel's object.
    static void RegisterWorkerPanel();
    static void BuildWorkerPanel(engine::Object& container);
    // The notices over the game: a damaged save replaced by its backup, progress that cannot be
    // saved.
    static void BuildNotices();
    // The power-up kinds with their values, the bar of the running one and the test switches.
    static void BuildPowerUps(PowerUps& powerUps);
    // The offer of a power-up in a tunnel.
    static void RegisterPowerUpOffer();
    // The power-up and new-block panels' content resources, and their controllers on centred
    // panels' objects.
    static void RegisterPowerUpPanel();
    static void BuildPowerUpPanel(engine::Object& container);
    static void RegisterBlockPanel();
    static void BuildBlockPanel(engine::Object& container);
    // The settings panel's named resource.
    static void RegisterSettingsPanel();
    // The settings panel's controller on the panels' canvas, opened by the top bar's gear.
    static void BuildSettingsPanel(engine::Object& panels, TopBar& topBar);
    // The tutorial's two hands as named resources; its canvas, skip button and containers.
    static void RegisterTutorial();
    static void BuildTutorial(Tutorial& tutorial);
    // The cover that fades the game in after the splash, over everything.
    static void BuildFader();
    // The glow that follows a finger sweeping over the mine.
    static void BuildFingerTrail();
    // The developer's test panel over everything, with its manager under `managers`; hidden
    // unless the run asks for it.
    static void BuildTestPanel(engine::Object* managers);
};

}  // namespace game
