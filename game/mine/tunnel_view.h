#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/currency_type.h"
#include "game/persistence/tunnels_data.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class BigInteger;

// What a tunnel shows, beside the Tunnel on the same object: the number plate, the four faces
// with their buttons and texts, and the hire's swell. It draws what it is told and decides
// nothing; the tunnel and its manager wire the buttons' taps and pick the face. Its widgets come
// from the scene's tunnel template. The screen's PricedTunnelView puts the prices on the buttons.
class TunnelView : public engine::Component {
public:
    // The four alternative faces of a tunnel.
    enum class Face { Unlocked, Unlocking, Locked, LevelGate };

    // The hired drill swells this much in height over the first seconds given, and settles over the
    // second. Its width stays: at its first block the drill stands a few pixels from the screen's
    // edge, which a wider drill would cross.
    static constexpr float HIRE_SWELL = 1.35f;
    static constexpr float HIRE_SWELL_SECONDS = 0.15f;
    static constexpr float HIRE_SETTLE_SECONDS = 0.35f;

    engine::Ref<engine::Text> number;
    // The number's font size by its count of digits (the last serves longer ones), so that it
    // stays on its plate.
    std::vector<float> numberFontSizeByDigits;
    engine::Ref<engine::Image> backgroundForNumber;
    std::shared_ptr<const engine::Sprite> unlockedNumberBackroundSprite;
    std::shared_ptr<const engine::Sprite> notUnlockedNumberBackroundSprite;
    float lockedTunnelNumberXPosition = 0;
    float unlockedTunnelNumberXPosition = 0;

    engine::Ref<engine::Object> unlockedContainer;
    engine::Ref<engine::Button> workerButton;
    std::shared_ptr<const engine::Sprite> upgradeButtonSprite;
    engine::Ref<engine::Text> workerButtonText;
    // Where the worker button sits (tunnel canvas units) and how big it is before and after hiring:
    // the hire button is a price over the wall, the upgrade button a round button on the post.
    engine::Vector2 hireButtonPosition, hireButtonSize;
    engine::Vector2 upgradeButtonPosition, upgradeButtonSize;

    engine::Ref<engine::Object> unlockingInProgressContainer;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Button> watchAd;

    engine::Ref<engine::Object> lockedContainer;
    engine::Ref<engine::Button> buyMoney;
    engine::Ref<engine::Button> buyCrystals;
    engine::Ref<engine::Text> buyMoneyText;
    engine::Ref<engine::Text> buyCrystalsText;

    engine::Ref<engine::Object> tooSmallLevelContainer;
    engine::Ref<engine::Text> requiredLevelInTooSmallLevelContainer;

    void SetNumber(int32_t tunnel);
    void UpdateNumberBackround(TunnelState tunnelState);
    void SetTunnelNumberPosition(bool isUnlocked);
    void Show(Face face);
    // Faces the tunnel will not show again.
    void DestroyFaces(std::initializer_list<Face> faces);

    // The hire button: the price over the wall, pressable only while the player can pay it.
    void ShowHireButton(const BigInteger& priceForHiring);
    // The hire is paid: the button no longer follows the price.
    void RemoveHirePrice();
    // Once a worker is hired: the round button on the post, without text.
    void ShowUpgradeButton();
    void TryToEnableInteractabilityOfWorkerButton();
    // The new drill walks in to its first block for `delay` seconds and, as it gets there, swells
    // and settles back: the hire is seen where the drill will work. Reduced motion leaves it still.
    static void MarkHire(engine::Object& drill, float delay);

    void ShowWatchAd(bool shown);
    void ShowTimeLeft(float seconds);
    void SetMoneyAndCrystalsPriceInLockedContainer(const BigInteger& money, const BigInteger& crystals);
    void SetRequiredLevelInTooSmallLevelContainer(int32_t requiredLevel);
    // Every button on the tunnel (its drill's, the buy buttons, a power-up on offer in it) shown and
    // taking taps, or neither.
    void ShowButtons(bool shown);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The button is pressable only while the player can pay `price`, from now on.
    virtual void SetPrice(engine::Button& button, CurrencyType currency, const BigInteger& price) = 0;
    virtual void RemovePrice(engine::Button& button) = 0;
    static std::string PriceText(const BigInteger& amount, const std::string& sprite);

private:
    engine::Ref<engine::Object>& FaceObject(Face face);
    void ApplyWorkerButtonLayout(bool wasWorkerHired);
};

}  // namespace game
