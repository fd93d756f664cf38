#include "game/ui/testing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/util/number_text.h"
#include "game/boosts/power_ups.h"
#include "game/foundation/big_integer.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/test_panel_switch.h"

namespace game {

void Testing::Start() {
    UpdateContainers();
    const bool shown = IsPanelWanted();
    if (buttonsContainer) buttonsContainer->SetActive(shown);
    if (fps) fps->object().SetActive(shown);
    if (showOrHideButton) showOrHideButton->SetActive(shown);
    // The top bar may have shown the wallet before this panel was there to follow it.
    UpdateMoneyAndExperience();
}

void Testing::Update() {
    if (!fps || !fps->object().activeInHierarchy()) return;
    const float delta = engine::Time::deltaTime();
    _smoothedDeltaTime = _smoothedDeltaTime <= 0
                             ? delta
                             : _smoothedDeltaTime + (delta - _smoothedDeltaTime) / FPS_SMOOTHING_FRAMES;
    fps->text = FpsText(engine::Time::timeScale(), _smoothedDeltaTime);
}

std::string Testing::FpsText(float timeScale, float smoothedDeltaTime) {
    // A stopped clock has no rate to show. A sixtieth of a second in float is a hair over it, and
    // 60 frames a second must not read as 59: the whole frames are counted with a little slack.
    constexpr float SLACK = 0.01f;
    const float perSecond = smoothedDeltaTime > 0 ? std::trunc(1.0f / smoothedDeltaTime + SLACK) : 0.0f;
    return engine::NumberText::Shortest(timeScale * perSecond);
}

void Testing::DeleteData() {
    SaveGame::ClearSavedGame();
}

void Testing::AddLevel() {
    Player::AddLevel();
}

void Testing::AddCrysals(const BigInteger& amount) {
    Player::AddCrystals(amount);
}

void Testing::AddMoney(const BigInteger& amount) {
    Player::AddMoney(amount);
}

void Testing::UnlockLastTunnel() {
    TunnelsManager::Instance().UnlockLastTunnel();
}

void Testing::AddTunnelsWithWorkers(int32_t numberOfTunnels) {
    StartRoutine(AddTunnels(numberOfTunnels, false));
}

void Testing::AddTunnelsWithWorkersAndUpgrades(int32_t numberOfTunnels) {
    StartRoutine(AddTunnels(numberOfTunnels, true));
}

void Testing::ShowPowerUp() {
    PowerUps::Instance().TryToShowPowerUp();
}

// A frame between the steps lets each new tunnel take its place under the camera before its
// drill is hired, as when the player opens them one by one.
engine::Routine Testing::AddTunnels(int32_t numberOfTunnels, bool upgradeWorkers) {
    for (int32_t i = 0; i < numberOfTunnels; ++i) {
        TunnelsManager::Instance().UnlockLastTunnel();
        CameraSettings::Instance().MoveToBottom();
        co_await engine::NextFrame();
        TunnelsManager::Instance().EmployWorkerInLastTunnel(upgradeWorkers);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    TunnelsManager::Instance().EnableInteractabilityOfWorkerButtonForAllTunnels();
}

void Testing::UpdateContainers() {
    ++visibleContainer;
    if (visibleContainer > static_cast<int32_t>(containers.size())) visibleContainer = 0;
    for (size_t i = 0; i < containers.size(); ++i) {
        if (containers[i]) containers[i]->SetActive(static_cast<int32_t>(i) + 1 == visibleContainer);
    }
    if (containerButtonText)
        containerButtonText->text = visibleContainer == 0 ? "None" : std::to_string(visibleContainer);
}

void Testing::ShowOrHidePanel() {
    if (!buttonsContainer) return;
    buttonsContainer->SetActive(!buttonsContainer->activeSelf());
    UpdateMoneyAndExperience();
}

void Testing::UpdateMoneyAndExperience() {
    if (!moneyAndExperience || !moneyAndExperience->object().activeInHierarchy()) return;
    moneyAndExperience->text =
        MoneyAndExperienceText(Player::money(), Player::experience(), Player::fractionalPartOfExperience());
}

std::string Testing::MoneyAndExperienceText(const BigInteger& money, const BigInteger& experience,
                                            float fractionalPartOfExperience) {
    // Rounded to hundredths, but a fraction just short of a whole point stays .99: the whole
    // points are already shown in full.
    const long hundredths = std::clamp(std::lround(fractionalPartOfExperience * 100), 0L, 99L);
    const char fraction[] = {'.', static_cast<char>('0' + hundredths / 10),
                             static_cast<char>('0' + hundredths % 10), '\0'};
    return "Money: " + money.ToString() + " Exp: " + experience.ToString() + fraction;
}

}  // namespace game
