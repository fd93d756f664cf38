#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/foundation/currency_type.h"

namespace game {

// A stream of coins or crystals flying from where a reward came from to the top bar's money or
// crystals; with reduced motion one coin fading on the amount instead. Purely for show: the
// callers add the amounts themselves.
//
// Each stream is an object made from the named resource, carrying this component with the
// resource's settings; the flying objects come from the object pool and go back to it on arrival.
// Positions are those of UIAnimationsContainer's space.
class TopBarPaymentAnimation : public engine::Copyable<TopBarPaymentAnimation> {
public:
    static inline const std::string RESOURCE_NAME = "Animations/Top bar payment animation";
    static constexpr int amountOfInstantiatedObjectsForMoney = 20;
    static constexpr int moreCrystalsMultiplier = 4;
    // Real seconds between two objects of a stream.
    static constexpr float animationFrequency = 0.025f;
    // Real seconds a stream lasts after its last object left.
    static constexpr float objectDuration = 2.5f;
    // Flying speed, in units per second.
    static constexpr float speed = 1000;
    // With reduced motion: real seconds the one coin takes to fade on the amount.
    static constexpr float FADE_SECONDS = 0.8f;

    // Sprite names of the two currencies.
    std::string money;
    std::string crystals;
    // Whether the flying objects draw with a sprite renderer rather than an interface image.
    bool spriteRenderer = false;
    // The largest random scatter added on x and on y to each object's start.
    float positionOffset = 0;
    int amountOfInstantiatedObjectsForCrystals = 1;

    // Starts one stream. `startPosition` is a point of the mine (a destroyed super block); without
    // it the stream starts at the last touch. With `startWhenAdWillEnd` it waits for a rewarded ad
    // on screen to close; `moreCrystals` makes a crystals stream four times as dense.
    static void Launch(CurrencyType currencyType, bool startWhenAdWillEnd, bool moreCrystals,
                       std::optional<engine::Vector3> startPosition = std::nullopt);
    // Where the objects of a currency land: on its amount in the top bar.
    static engine::Vector2 GetEndPosition(CurrencyType currencyType);

    // The routine of one stream; `onFinished`, when given, is called as it ends.
    engine::Routine Play(CurrencyType currencyType, std::function<void()> onFinished, bool startWhenAdWillEnd,
                         std::optional<engine::Vector3> startPosition);
    // How many objects a stream of the currency releases with these settings.
    int ObjectCount(CurrencyType currencyType) const;

private:
    engine::Vector2 StartPosition(std::optional<engine::Vector3> startPosition) const;
    // A pooled object with the currency's picture at `at`, not shown yet.
    engine::Object* Spawn(CurrencyType currencyType, engine::Vector2 at) const;
    // `first`: the object whose landing sounds for the whole stream.
    void Release(CurrencyType currencyType, engine::Vector2 start, bool first);
    void FadeIn(CurrencyType currencyType);
};

}  // namespace game
