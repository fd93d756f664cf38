#include "game/mine/tunnel_view.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/sprites.h"
#include "game/persistence/motion.h"

namespace game {

std::string TunnelView::PriceText(const BigInteger& amount, const std::string& sprite) {
    return DisplayedAmount::Get(amount) + " " + sprite;
}

void TunnelView::SetNumber(int32_t tunnel) {
    if (!number) return;
    number->text = std::to_string(tunnel);
    if (numberFontSizeByDigits.empty()) return;
    const size_t digits = number->text.size();
    number->fontSize = numberFontSizeByDigits[std::min(digits, numberFontSizeByDigits.size()) - 1];
}

void TunnelView::UpdateNumberBackround(TunnelState tunnelState) {
    if (!backgroundForNumber) return;
    backgroundForNumber->sprite = tunnelState == TunnelState::Unlocked ? unlockedNumberBackroundSprite
                                                                       : notUnlockedNumberBackroundSprite;
}

void TunnelView::SetTunnelNumberPosition(bool isUnlocked) {
    if (!backgroundForNumber) return;
    engine::Object* canvas = backgroundForNumber->object().parent();
    if (!canvas || !canvas->transformAs<engine::RectTransform>()) return;
    engine::RectTransform& rect = engine::RectOf(*canvas);
    const engine::Vector2 at = rect.anchoredPosition();
    rect.SetAnchoredPosition(
        {isUnlocked ? unlockedTunnelNumberXPosition : lockedTunnelNumberXPosition, at.y});
}

engine::Ref<engine::Object>& TunnelView::FaceObject(Face face) {
    switch (face) {
        case Face::Unlocked:
            return unlockedContainer;
        case Face::Unlocking:
            return unlockingInProgressContainer;
        case Face::Locked:
            return lockedContainer;
        case Face::LevelGate:
            break;
    }
    return tooSmallLevelContainer;
}

void TunnelView::Show(Face face) {
    if (engine::Object* shown = FaceObject(face).Get()) shown->SetActive(true);
}

void TunnelView::DestroyFaces(std::initializer_list<Face> faces) {
    for (const Face face : faces) {
        if (engine::Object* gone = FaceObject(face).Get()) engine::Object::Destroy(gone);
    }
}

void TunnelView::ApplyWorkerButtonLayout(bool wasWorkerHired) {
    engine::RectTransform* rect = workerButton->object().transformAs<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition(wasWorkerHired ? upgradeButtonPosition : hireButtonPosition);
    rect->SetSizeDelta(wasWorkerHired ? upgradeButtonSize : hireButtonSize);
}

void TunnelView::ShowHireButton(const BigInteger& priceForHiring) {
    if (!workerButton) return;
    ApplyWorkerButtonLayout(false);
    if (workerButtonText) workerButtonText->text = PriceText(priceForHiring, Sprites::moneySprite);
    SetPrice(*workerButton, CurrencyType::Money, priceForHiring);
}

void TunnelView::RemoveHirePrice() {
    if (!workerButton) return;
    RemovePrice(*workerButton);
}

void TunnelView::ShowUpgradeButton() {
    if (!workerButton) return;
    ApplyWorkerButtonLayout(true);
    if (workerButtonText) workerButtonText->text.clear();
    if (auto* image = workerButton->object().GetComponent<engine::Image>()) {
        image->sprite = upgradeButtonSprite;
        image->type = engine::Image::Type::Simple;
    }
}

void TunnelView::TryToEnableInteractabilityOfWorkerButton() {
    if (workerButton) workerButton->SetInteractable(true);
}

void TunnelView::MarkHire(engine::Object& drill, float delay) {
    if (Motion::IsReduced()) return;
    engine::Ref<engine::Object> marked(&drill);
    const engine::Vector3 scale = drill.transform().localScale();
    engine::Tweens::Scale(drill, {scale.x, scale.y * HIRE_SWELL, scale.z}, HIRE_SWELL_SECONDS)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([marked, scale] {
            if (marked)
                engine::Tweens::Scale(*marked, scale, HIRE_SETTLE_SECONDS).SetEase(engine::Ease::OutBack);
        });
}

void TunnelView::ShowWatchAd(bool shown) {
    if (watchAd) watchAd->object().SetActive(shown);
}

void TunnelView::ShowTimeLeft(float seconds) {
    if (timeLeft) timeLeft->text = DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(seconds, true);
}

void TunnelView::SetMoneyAndCrystalsPriceInLockedContainer(const BigInteger& money,
                                                           const BigInteger& crystals) {
    if (buyMoney) SetPrice(*buyMoney, CurrencyType::Money, money);
    if (buyMoneyText) buyMoneyText->text = PriceText(money, Sprites::moneySprite);
    if (buyCrystals) SetPrice(*buyCrystals, CurrencyType::Crystals, crystals);
    if (buyCrystalsText) buyCrystalsText->text = PriceText(crystals, Sprites::crystalsSprite);
}

void TunnelView::SetRequiredLevelInTooSmallLevelContainer(int32_t requiredLevel) {
    if (requiredLevelInTooSmallLevelContainer)
        requiredLevelInTooSmallLevelContainer->text =
            engine::Tr("Need: LVL {level}", {{"level", std::to_string(requiredLevel)}});
}

void TunnelView::ShowButtons(bool shown) {
    for (engine::Button* button : object().GetComponentsInChildren<engine::Button>(true)) {
        auto* group = button->object().GetComponent<engine::CanvasGroup>();
        if (!group) group = button->object().AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
}

void TunnelView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(number);
    map.Remap(backgroundForNumber);
    map.Remap(unlockedContainer);
    map.Remap(workerButton);
    map.Remap(workerButtonText);
    map.Remap(unlockingInProgressContainer);
    map.Remap(timeLeft);
    map.Remap(watchAd);
    map.Remap(lockedContainer);
    map.Remap(buyMoney);
    map.Remap(buyCrystals);
    map.Remap(buyMoneyText);
    map.Remap(buyCrystalsText);
    map.Remap(tooSmallLevelContainer);
    map.Remap(requiredLevelInTooSmallLevelContainer);
}

}  // namespace game
