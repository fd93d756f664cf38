#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"
#include "game/services/test_switches.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class BigInteger;
class TestPanelSwitch;

// The developer's panel for trying the game quickly: buttons that add money, crystals, levels and
// tunnels, delete the saved game or offer a power-up, the three switches of TestSwitches, a
// frames-per-second counter and the exact money and experience. Players never see it: it shows
// only with `--set testPanel=true`.
class Testing : public Singleton<Testing>, public TestSwitches {
public:
    // The frames-per-second figure follows the frame time over about this many frames.
    static constexpr float FPS_SMOOTHING_FRAMES = 20;

    // Set by the scene.
    engine::Ref<engine::Object> buttonsContainer;
    engine::Ref<engine::Text> fps;
    engine::Ref<TestPanelSwitch> workTimeAffectedBySpeed;
    engine::Ref<TestPanelSwitch> chancesAreBiggerForSuperBlock;
    engine::Ref<TestPanelSwitch> shorterTime;
    engine::Ref<engine::Text> moneyAndExperience;
    engine::Ref<engine::Object> showOrHideButton;
    engine::Ref<engine::Text> containerButtonText;
    std::vector<engine::Ref<engine::Object>> containers;
    // 1-based number of the page shown; 0 shows none.
    int32_t visibleContainer = 0;

    void Start() override;
    void Update() override;

    void DeleteData();
    void AddLevel();
    void AddCrysals(const BigInteger& amount);
    void AddMoney(const BigInteger& amount);
    void UnlockLastTunnel();
    void AddTunnelsWithWorkers(int32_t numberOfTunnels);
    void AddTunnelsWithWorkersAndUpgrades(int32_t numberOfTunnels);
    // Offers a power-up now, where one can be offered.
    void ShowPowerUp();
    // The next page; after the last one none, then the first again.
    void UpdateContainers();
    // Shows or hides the whole panel, to look at the game behind it.
    void ShowOrHidePanel();
    // The top bar calls it whenever it shows money or experience anew.
    void UpdateMoneyAndExperience();

    // "Money: 1234 Exp: 56.25": both in full digits, the experience with its fraction to two
    // places, which never rounds up into the next whole point (0.999 shows as .99).
    static std::string MoneyAndExperienceText(const BigInteger& money, const BigInteger& experience,
                                              float fractionalPartOfExperience);
    // The counter's text: the time scale times the whole frames a second of the smoothed frame
    // time, which is measured in game time (so it reads the real rate at any time scale).
    static std::string FpsText(float timeScale, float smoothedDeltaTime);

private:
    engine::Routine AddTunnels(int32_t numberOfTunnels, bool upgradeWorkers);

    float _smoothedDeltaTime = 0;
};

}  // namespace game
