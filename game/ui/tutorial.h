#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/singleton.h"
#include "game/persistence/tutorial_data.h"
#include "game/persistence/wallet.h"

namespace engine {
class Button;
class Canvas;
class Object;
}  // namespace engine

namespace game {

// The guided first steps: a pointing hand at the next thing to touch, one step at a time, each
// step once per game. A step is recorded as shown when it is hidden, so one that was on screen
// when the game closed is offered again. The skip button ends the whole tutorial for good.
class Tutorial : public Singleton<Tutorial> {
public:
    enum class AnimationType { Image = 0, SpriteRenderer = 1 };

    // The hands' named resources and the ending of their states' names, which start with the
    // step's name ("DestroyingBlock Tutorial hand").
    static constexpr const char* spriteRendererAnimation = "Animations/Tutorial hand sprite renderer";
    static constexpr const char* imageAnimation = "Animations/Tutorial hand image";
    static constexpr const char* animationName = " Tutorial hand";
    // Real seconds between opening a panel and the hand that points into it, once it has slid in.
    static constexpr float showDelay = 0.5f;

    // Set by the scene. The mine's hands are made under the first container, which sits in the
    // world; the interface's under the second, a rectangle over the whole screen.
    engine::Ref<engine::Object> containerForSpriteRendererAnimation;
    engine::Ref<engine::Object> containerForImageAnimation;
    engine::Ref<engine::Button> skipButton;
    // The canvas of the hands and the skip button, and its two places among the screen's layers:
    // its own, over the panels, and the one beneath them that the level-up step takes, so that an
    // opening level panel covers the hand.
    engine::Ref<engine::Canvas> canvas;
    int sortingOrder = 0;
    int sortingOrderBeneathPanels = 0;

    void Awake() override;
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // Shows the step unless the tutorial was skipped, a step is on screen or this one was shown.
    void TryToShow(TutorialStepName name);
    // Hides the step and records it as shown; nothing happens unless it is the one on screen.
    void TryToHide(TutorialStepName name);
    // The worker panel opened: its upgrade step follows once the panel has slid in, if the
    // cheapest first upgrade is affordable now.
    void TryToShowUpgradeOfWorkerPart2();
    // The worker panel's close button was tapped: the crystals step, if a claim is possible.
    void TryToShowFreeCrystalsPart1();
    // The crystals panel opened or closed: its claim step follows, if a claim is possible now.
    void TryToShowFreeCrystalsPart2();
    // The skip button: nothing is shown again, in this run or any later one.
    void Skip();
    // A panel closed: a step due while it was open shows a frame later, after any step that the
    // closing itself calls for.
    void OnPanelClosed();

    bool isVisible() const { return _isVisible; }
    // The step shown last; the one on screen while isVisible().
    TutorialStepName currentlyVisibleTutorialStep() const { return _currentlyVisibleTutorialStep; }
    engine::Object* instantiatedHand() const { return _instantiatedHand.Get(); }

    static AnimationType GetAnimationType(TutorialStepName name);
    // The step's name as written in the game ("UpgradeOfWorkerPart1").
    static std::string_view StepName(TutorialStepName name);
    // The name of the hand's state that plays the step.
    static std::string StateName(TutorialStepName name);
    // How far the interface hands' container is lifted for a step, as a part of the screen's
    // height, with a banner `bannerHeight` pixels high on a screen `screenHeight` pixels high.
    // The bottom buttons and the panels stand clear of the banner, so the hands that point at them
    // do too; the level button in the top bar stays where it is.
    static float GetContainerRaise(TutorialStepName name, float bannerHeight, float screenHeight);

private:
    void SetBannerHeight(float height);
    void TryToShowMoneyTutorial();
    // New money, or a new level that opens the second tunnel to buy with the money already there.
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    void OnLevelUpOffered();
    void OnBlockSwept();
    void OnFreeCrystalsClaimed();
    // Steps whose moment came while another step was on screen, and which are still called for
    // now: the first of them shows. A hand on the interface waits until no panel is open.
    void TryToShowDueStep();
    bool IsStillDue(TutorialStepName name) const;
    engine::Routine TryToShowDueStepNextFrame();
    engine::Routine TryToShowWithDelay(TutorialStepName name);
    void PlaceImageContainer(TutorialStepName name);
    void Save();

    TutorialData* data = nullptr;
    engine::Ref<engine::Object> _instantiatedHand;
    bool _isVisible = false;
    TutorialStepName _currentlyVisibleTutorialStep = TutorialStepName::DestroyingBlock;
    BigInteger priceForUnlockingSecondtunnel;
    BigInteger priceForEmployingWorker;
    BigInteger minPriceForUpgrade;
    // The banner's height in screen pixels; 0 until a banner has loaded.
    float bannerHeight = 0;
    bool inited = false;
    engine::Vector2 startAnchorMin;
    // The steps that could not show because another was on screen, in the order they came.
    std::vector<TutorialStepName> _due;
};

}  // namespace game
