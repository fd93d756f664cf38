#include "game/ui/top_bar_payment_animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "game/persistence/motion.h"
#include "game/services/ads.h"
#include "game/services/sounds.h"
#include "game/ui/ui_animations_container.h"

namespace game {

namespace {

// The amounts sit a little lower on shorter screens and, above 16:9, the money a little further
// right and the crystals further left, where the top bar puts them in this space.
constexpr engine::Vector2 MONEY_END{-364.4f, 681.2f};
constexpr engine::Vector2 CRYSTALS_END{187.8f, 681.2f};
constexpr float MONEY_END_SHIFT_ON_TALL_SCREENS = 72.5f;
constexpr float CRYSTALS_END_SHIFT_ON_TALL_SCREENS = -27;
constexpr float END_RISE_UP_TO_DEFAULT_ASPECT = 239.6f;

}  // namespace

void TopBarPaymentAnimation::Launch(CurrencyType currencyType, bool startWhenAdWillEnd, bool moreCrystals,
                                    std::optional<engine::Vector3> startPosition) {
    engine::Object* stream =
        engine::Resources::Instantiate(RESOURCE_NAME, &UIAnimationsContainer::Instance().object());
    stream->transform().SetPosition({0, 0, 1});
    auto* animation = stream->GetComponent<TopBarPaymentAnimation>();
    if (!animation)
        throw std::logic_error("The resource '" + RESOURCE_NAME + "' has no TopBarPaymentAnimation.");
    // Only this stream's copy changes; the resource keeps its count for the next one.
    if (moreCrystals) animation->amountOfInstantiatedObjectsForCrystals *= moreCrystalsMultiplier;
    // The routine runs on the new stream, not on the caller, so several streams can be under way
    // at once.
    animation->StartRoutine(animation->Play(currencyType, nullptr, startWhenAdWillEnd, startPosition));
}

engine::Vector2 TopBarPaymentAnimation::GetEndPosition(CurrencyType currencyType) {
    // Both shares are clamped to 0..1, so the end stays within the span of the constants. With
    // `tall` 0 and an aspect range of 0.5 the money lands at x -364.4, y 681.2 + 119.8 = 801; with
    // both at 1 it lands at -291.9, 920.8 and the crystals at 160.8, 920.8.
    const float tall = CameraSettings::IsScreenRangeAboveDefaultAspect()
                           ? std::clamp(CameraSettings::GetScreenRangeAboveDefaultAspect(), 0.0f, 1.0f)
                           : 0;
    const float rise =
        END_RISE_UP_TO_DEFAULT_ASPECT * std::clamp(CameraSettings::GetAspectRange(true), 0.0f, 1.0f);
    if (currencyType == CurrencyType::Money) {
        return MONEY_END + engine::Vector2{MONEY_END_SHIFT_ON_TALL_SCREENS * tall, rise};
    }
    return CRYSTALS_END + engine::Vector2{CRYSTALS_END_SHIFT_ON_TALL_SCREENS * tall, rise};
}

int TopBarPaymentAnimation::ObjectCount(CurrencyType currencyType) const {
    return currencyType == CurrencyType::Money ? amountOfInstantiatedObjectsForMoney
                                               : amountOfInstantiatedObjectsForCrystals;
}

engine::Routine TopBarPaymentAnimation::Play(CurrencyType currencyType, std::function<void()> onFinished,
                                             bool startWhenAdWillEnd,
                                             std::optional<engine::Vector3> startPosition) {
    // Taken before the wait: the last touch and the camera may both have changed by the time the
    // ad closes.
    const engine::Vector2 start = StartPosition(startPosition);
    if (startWhenAdWillEnd) {
        while (Ads::Instance().IsOn()) co_await engine::NextFrame();
    }
    // Asked after the ad and once for the whole stream, so a change of the setting halfway leaves
    // a running stream as it is.
    if (Motion::IsReduced()) {
        // Nothing flies: one coin shows on the amount and fades there.
        FadeIn(currencyType);
        co_await WaitForSecondsPool::Get(FADE_SECONDS, true);
    } else {
        // Twenty coins leave over 20 * 0.025 = 0.5 s, and 2.5 s more let the last one fly about
        // 2500 units at full speed. The end thus comes after a fixed time, about 3 s for money,
        // and is not tied to the last landing.
        const int count = ObjectCount(currencyType);
        for (int i = 0; i < count; ++i) {
            Release(currencyType, start, i == 0);
            co_await WaitForSecondsPool::Get(animationFrequency, true);
        }
        co_await WaitForSecondsPool::Get(objectDuration, true);
    }
    if (onFinished) onFinished();
    // Nothing refers to a finished stream: removing it keeps long sessions from piling them up.
    engine::Object::Destroy(&object());
}

engine::Vector2 TopBarPaymentAnimation::StartPosition(std::optional<engine::Vector3> startPosition) const {
    engine::Vector3 world;
    if (startPosition) {
        world = *startPosition;
    } else {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) throw std::logic_error("A payment stream from the last touch needs the game camera.");
        world = camera->ScreenToWorldPoint(engine::Input::lastPressPosition());
    }
    // The map to the interface knows the mine as seen from the top of the stack.
    world.y -= CameraSettings::Instance().GetMovedDistance();
    return TransformWorldPositionToRectTransformPosition::Instance().GetRectTransformPosition(world).xy();
}

engine::Object* TopBarPaymentAnimation::Spawn(CurrencyType currencyType, engine::Vector2 at) const {
    engine::Object* item = ObjectPool::Instance().SpawnFromPool(PoolType::TopBarPaymentAnimationItem);
    // Parent, place and picture are set on every spawn, because a pooled object may come from an
    // earlier stream of the other currency. The parent is the shared container, so destroying the
    // stream leaves its objects in flight.
    item->SetParent(&UIAnimationsContainer::Instance().object());
    engine::RectOf(*item).SetAnchoredPosition(at);
    const std::string& picture = currencyType == CurrencyType::Money ? money : crystals;
    if (spriteRenderer) {
        if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(picture);
    } else if (auto* image = item->GetComponent<engine::Image>()) {
        image->SetSprite(picture);
    }
    return item;
}

void TopBarPaymentAnimation::FadeIn(CurrencyType currencyType) {
    engine::Object* item = Spawn(currencyType, GetEndPosition(currencyType));
    item->SetActive(true);
    Sounds::PaymentLanded(currencyType);
    // The stream may be gone when the fade completes, so the callbacks hold this Ref and a copy of
    // the flag instead of `this`, and test the Ref before use.
    engine::Ref<engine::Object> shown = item;
    auto* sprite = spriteRenderer ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* image = spriteRenderer ? nullptr : item->GetComponent<engine::Image>();
    // With nothing to draw there will be no tween to bring the object back later, so it returns to
    // the pool here.
    if (!sprite && !image) {
        ObjectPool::Instance().ReturnObject(PoolType::TopBarPaymentAnimationItem, item);
        return;
    }
    // Pooled objects are shared with flying streams, which expect them opaque.
    const auto opaque = [shown, spriteRenderer = spriteRenderer] {
        if (!shown) return;
        if (!spriteRenderer) {
            if (auto* image = shown->GetComponent<engine::Image>()) image->color.a = 1;
        } else if (auto* sprite = shown->GetComponent<engine::SpriteRenderer>()) {
            sprite->color.a = 1;
        }
    };
    opaque();
    engine::Tween fade = sprite ? engine::Tweens::Alpha(*sprite, 0, FADE_SECONDS)
                                : engine::Tweens::Alpha(*image, 0, FADE_SECONDS);
    // InQuad starts slowly: halfway, after 0.4 s, the alpha is still 1 - 0.5 * 0.5 = 0.75. It is
    // set back to 1 before the object returns to the pool.
    fade.SetEase(engine::Ease::InQuad).SetUnscaled().OnComplete([shown, opaque] {
        opaque();
        if (shown) ObjectPool::Instance().ReturnObject(PoolType::TopBarPaymentAnimationItem, shown.Get());
    });
}

void TopBarPaymentAnimation::Release(CurrencyType currencyType, engine::Vector2 start, bool first) {
    engine::Object* item = Spawn(currencyType, start);
    engine::RectTransform& rect = engine::RectOf(*item);
    const float dx = RandomFunctions::Between(-positionOffset, positionOffset);
    const float dy = RandomFunctions::Between(-positionOffset, positionOffset);
    item->transform().SetPosition(item->transform().position() + engine::Vector3{dx, dy, 0});
    item->SetActive(true);

    const engine::Vector2 end = GetEndPosition(currencyType);
    const float duration = (end - rect.anchoredPosition()).Length() / speed;
    engine::Ref<engine::Object> flying = item;
    engine::Tweens::AnchoredMove(*item, end, duration)
        .SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([flying, first, currencyType] {
            // One sound a stream, as its first coin lands: twenty in half a second would rattle.
            if (first) Sounds::PaymentLanded(currencyType);
            if (flying)
                ObjectPool::Instance().ReturnObject(PoolType::TopBarPaymentAnimationItem, flying.Get());
        });
}

}  // namespace game
