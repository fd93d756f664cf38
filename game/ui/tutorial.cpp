#include "game/ui/tutorial.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/screen.h"
#include "game/boosts/block.h"
#include "game/boosts/crystals.h"
#include "game/boosts/experience.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker_statistics.h"
#include "game/persistence/player.h"
#include "game/persistence/tutorial_steps.h"
#include "game/services/ads.h"
#include "game/ui/panel_manager.h"
#include "game/ui/tutorial_hand_animator.h"

namespace game {

void Tutorial::Awake() {
    Ads& ads = Ads::Instance();
    ads.OnBannerLoaded.Subscribe(EventListener<float>::Of(this, &Tutorial::SetBannerHeight));
    // A banner that came before this woke is not announced again.
    if (ads.BannerHeight() > 0) SetBannerHeight(ads.BannerHeight());
    TutorialSteps::done.Subscribe(EventListener<TutorialStepName>::Of(this, &Tutorial::TryToHide));
}

void Tutorial::OnStart() {
    data = &Player::tutorialData();
    TryToShow(TutorialStepName::DestroyingBlock);
    Player::HearWallet(WalletListener::Of(this, &Tutorial::OnWalletChanged));
    Experience::levelUpOffered.Subscribe(Listener::Of(this, &Tutorial::OnLevelUpOffered));
    Block::swept.Subscribe(Listener::Of(this, &Tutorial::OnBlockSwept));
    Crystals::freeCrystalsClaimed.Subscribe(Listener::Of(this, &Tutorial::OnFreeCrystalsClaimed));
    priceForUnlockingSecondtunnel = TunnelsManager::GetMoneyPriceForStartingUnlocking(2);
    priceForEmployingWorker = WorkerStatistics::GetWorkerPrice(1);
    minPriceForUpgrade = WorkerStatistics::GetMinUpgradePrice();
    TryToShowMoneyTutorial();
}

void Tutorial::SetBannerHeight(float height) {
    bannerHeight = height;
    // A hand already pointing at something the banner just pushed up follows it.
    if (_isVisible && GetAnimationType(_currentlyVisibleTutorialStep) == AnimationType::Image)
        PlaceImageContainer(_currentlyVisibleTutorialStep);
}

void Tutorial::OnLevelUpOffered() {
    TryToShow(TutorialStepName::LevelUp);
}

void Tutorial::OnBlockSwept() {
    TryToHide(TutorialStepName::DestroyingBlock);
}

void Tutorial::OnFreeCrystalsClaimed() {
    TryToHide(TutorialStepName::FreeCrystalsPart2);
}

void Tutorial::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    if (amount == WalletAmount::Money || amount == WalletAmount::Level) TryToShowMoneyTutorial();
}

// Only one step is on screen at a time, so the first check that shows its step wins and the
// later ones wait for the next change of money; a step that came due while another was on screen
// follows when none of these shows.
void Tutorial::TryToShowMoneyTutorial() {
    if (!data || data->skip || _isVisible) return;
    const BigInteger& money = Player::money();
    TunnelsManager& tunnels = TunnelsManager::Instance();
    if (!tunnels.WasAnyWorkerHired() && money >= priceForEmployingWorker)
        TryToShow(TutorialStepName::EmployingWorker);
    if (tunnels.CanSecondTunnelBeUnlocked() && money >= priceForUnlockingSecondtunnel)
        TryToShow(TutorialStepName::BuyingTunnel);
    if (!tunnels.WasAnyUpgradeBought() && money >= minPriceForUpgrade &&
        !PanelManager::Instance().IsPanelVisible(Panel::Worker))
        TryToShow(TutorialStepName::UpgradeOfWorkerPart1);
    TryToShowDueStep();
}

void Tutorial::TryToShow(TutorialStepName name) {
    // Nothing is known of the stored steps before the start-up chain reaches the tutorial.
    if (!data || data->skip) return;
    if (std::find(data->shownTutorials.begin(), data->shownTutorials.end(), name) !=
        data->shownTutorials.end())
        return;
    if (_isVisible) {
        // Its moment came while another step is on screen: it follows that one if still called for.
        if (name != _currentlyVisibleTutorialStep && std::find(_due.begin(), _due.end(), name) == _due.end())
            _due.push_back(name);
        return;
    }
    const bool inTheMine = GetAnimationType(name) == AnimationType::SpriteRenderer;
    engine::Object* container =
        inTheMine ? containerForSpriteRendererAnimation.Get() : containerForImageAnimation.Get();
    if (!container)
        throw std::logic_error("The tutorial has no container for the hand of " + StateName(name) + ".");

    _isVisible = true;
    _currentlyVisibleTutorialStep = name;
    if (skipButton) skipButton->object().SetActive(true);
    engine::Object* hand =
        engine::Resources::Instantiate(inTheMine ? spriteRendererAnimation : imageAnimation, container);
    _instantiatedHand = hand;
    if (!inTheMine) PlaceImageContainer(name);
    auto* animator = hand->GetComponent<TutorialHandAnimator>();
    if (!animator)
        throw std::logic_error("The tutorial hand '" + hand->name() + "' has no TutorialHandAnimator.");
    animator->Play(StateName(name));
    // The level button is in the top bar, which an opening level panel must cover, hand and all.
    if (name == TutorialStepName::LevelUp && canvas) canvas->sortingOrder = sortingOrderBeneathPanels;
}

void Tutorial::TryToHide(TutorialStepName name) {
    if (!_isVisible || _currentlyVisibleTutorialStep != name) return;
    if (_instantiatedHand) engine::Object::Destroy(_instantiatedHand.Get());
    _instantiatedHand = nullptr;
    _isVisible = false;
    if (skipButton) skipButton->object().SetActive(false);
    if (containerForImageAnimation) engine::RectOf(*containerForImageAnimation).SetAnchoredPosition({0, 0});
    data->shownTutorials.push_back(name);
    Save();
    if (name == TutorialStepName::LevelUp && canvas) canvas->sortingOrder = sortingOrder;
    TryToShowMoneyTutorial();
}

void Tutorial::OnPanelClosed() {
    if (!_due.empty()) StartRoutine(TryToShowDueStepNextFrame());
}

engine::Routine Tutorial::TryToShowDueStepNextFrame() {
    co_await engine::NextFrame();
    TryToShowDueStep();
}

void Tutorial::TryToShowDueStep() {
    if (!data || data->skip || _isVisible) return;
    const bool panelOpen = PanelManager::Instance().IsAnyPanelVisible();
    for (auto it = _due.begin(); it != _due.end() && !_isVisible;) {
        const TutorialStepName name = *it;
        if (!IsStillDue(name)) {
            it = _due.erase(it);
        } else if (panelOpen && GetAnimationType(name) == AnimationType::Image) {
            ++it;
        } else {
            _due.erase(it);
            TryToShow(name);
            return;
        }
    }
}

// The money steps are asked again at every change of money, and the steps of an open panel end
// with it; these two are called for as long as what they point at waits for the player.
bool Tutorial::IsStillDue(TutorialStepName name) const {
    switch (name) {
        case TutorialStepName::FreeCrystalsPart1:
            return Crystals::Instance().CanClaimFreeCrystals();
        case TutorialStepName::LevelUp:
            return Experience::Instance().IsLevelUpOffered();
        default:
            return false;
    }
}

void Tutorial::TryToShowUpgradeOfWorkerPart2() {
    if (Player::money() >= minPriceForUpgrade)
        StartRoutine(TryToShowWithDelay(TutorialStepName::UpgradeOfWorkerPart2));
}

void Tutorial::TryToShowFreeCrystalsPart1() {
    if (Crystals::Instance().CanClaimFreeCrystals()) TryToShow(TutorialStepName::FreeCrystalsPart1);
}

void Tutorial::TryToShowFreeCrystalsPart2() {
    if (Crystals::Instance().CanClaimFreeCrystals())
        StartRoutine(TryToShowWithDelay(TutorialStepName::FreeCrystalsPart2));
}

// The condition was met when the panel was toggled: the step shows after the delay even if the
// panel was closed meanwhile.
engine::Routine Tutorial::TryToShowWithDelay(TutorialStepName name) {
    co_await WaitForSecondsPool::Get(showDelay, true);
    TryToShow(name);
}

void Tutorial::Skip() {
    if (!data) return;
    // Set before the hiding, so no new step can take the freed slot. It is saved right away
    // because TryToHide is not called when no step is on screen.
    data->skip = true;
    Save();
    if (_isVisible) TryToHide(_currentlyVisibleTutorialStep);
}

void Tutorial::Save() {
    Player::SaveTutorial(*data);
}

void Tutorial::PlaceImageContainer(TutorialStepName name) {
    if (!containerForImageAnimation) return;
    engine::RectTransform& rect = engine::RectOf(*containerForImageAnimation);
    // The scene's own anchor is kept on first use and each raise is added to it, not to the
    // current one. A banner of 192 pixels on a screen of 1920 thus gives a raise of 0.1 however
    // often this runs, where adding to the current anchor would climb to 0.2 on the second call.
    if (!inited) {
        startAnchorMin = rect.anchorMin();
        inited = true;
    }
    const float raise = GetContainerRaise(name, bannerHeight, static_cast<float>(engine::Screen::height()));
    rect.SetAnchorMin(startAnchorMin + engine::Vector2{0, raise});
}

Tutorial::AnimationType Tutorial::GetAnimationType(TutorialStepName name) {
    // Relies on the order of TutorialStepName: a new step must stand on the side of
    // UpgradeOfWorkerPart1 that matches its kind of hand.
    return static_cast<int32_t>(name) <= static_cast<int32_t>(TutorialStepName::UpgradeOfWorkerPart1)
               ? AnimationType::SpriteRenderer
               : AnimationType::Image;
}

std::string_view Tutorial::StepName(TutorialStepName name) {
    // StateName builds the hand's state names from these words, so a changed word needs the same
    // change in the animator's states.
    switch (name) {
        case TutorialStepName::DestroyingBlock:
            return "DestroyingBlock";
        case TutorialStepName::BuyingTunnel:
            return "BuyingTunnel";
        case TutorialStepName::EmployingWorker:
            return "EmployingWorker";
        case TutorialStepName::UpgradeOfWorkerPart1:
            return "UpgradeOfWorkerPart1";
        case TutorialStepName::UpgradeOfWorkerPart2:
            return "UpgradeOfWorkerPart2";
        case TutorialStepName::FreeCrystalsPart1:
            return "FreeCrystalsPart1";
        case TutorialStepName::FreeCrystalsPart2:
            return "FreeCrystalsPart2";
        case TutorialStepName::LevelUp:
            return "LevelUp";
    }
    throw std::logic_error("Unknown tutorial step");
}

std::string Tutorial::StateName(TutorialStepName name) {
    return std::string(StepName(name)) + animationName;
}

float Tutorial::GetContainerRaise(TutorialStepName name, float bannerHeight, float screenHeight) {
    // A height of 0 would divide by zero. For LevelUp the 0 also undoes an earlier step's lift, as
    // PlaceImageContainer then sets the starting anchor again.
    if (screenHeight <= 0 || GetAnimationType(name) != AnimationType::Image ||
        name == TutorialStepName::LevelUp)
        return 0;
    return bannerHeight / screenHeight;
}

}  // namespace game
