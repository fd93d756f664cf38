#include "game/ui/tutorial_hand_animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "game/persistence/motion.h"

namespace game {

void TutorialHandAnimator::Play(std::string_view stateName) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        // Kept as an index, which survives a reallocation of states; reordering them after Play
        // would make it name another state.
        _state = static_cast<int>(i);
        _time = 0;
        const HandAnimationState& state = states[i];
        Apply(state, Sample(state, Motion::IsReduced() ? state.restTime : 0));
        return;
    }
    throw std::logic_error("The tutorial hand has no animation state '" + std::string(stateName) + "'.");
}

const HandAnimationState* TutorialHandAnimator::currentState() const {
    return _state < 0 ? nullptr : &states[static_cast<size_t>(_state)];
}

// With keys at 0 and 1 s, 2.25 s wraps to t = 0.25, which eases to 0.15625 of the way. A time
// equal to the loop's length wraps to the first pose.
HandPose TutorialHandAnimator::Sample(const HandAnimationState& state, float seconds) {
    const std::vector<HandKeyframe>& keys = state.keyframes;
    if (keys.empty()) return {};
    const float length = keys.back().time;
    const float t = length > 0 ? std::fmod(std::max(seconds, 0.0f), length) : 0;
    size_t next = 1;
    while (next < keys.size() && keys[next].time <= t) ++next;
    // Reached by a lone keyframe or a loop of zero length.
    if (next >= keys.size()) return keys.back().pose;
    const HandKeyframe& from = keys[next - 1];
    const HandKeyframe& to = keys[next];
    const float span = to.time - from.time;
    const float u = span > 0 ? (t - from.time) / span : 1;
    // Eased in and out, so the finger slows as it reaches each pose, as a finger does.
    const float e = u * u * (3 - 2 * u);
    return {{engine::Lerp(from.pose.position.x, to.pose.position.x, e),
             engine::Lerp(from.pose.position.y, to.pose.position.y, e)},
            engine::Lerp(from.pose.rotation, to.pose.rotation, e),
            engine::Lerp(from.pose.scale, to.pose.scale, e),
            engine::Lerp(from.pose.alpha, to.pose.alpha, e)};
}

void TutorialHandAnimator::Update() {
    const HandAnimationState* state = currentState();
    if (!state) return;
    // _time stands still here, so the loop resumes where it stopped once motion is back.
    if (Motion::IsReduced()) {
        Apply(*state, Sample(*state, state->restTime));
        return;
    }
    _time += engine::Time::unscaledDeltaTime();
    Apply(*state, Sample(*state, _time));
}

void TutorialHandAnimator::Apply(const HandAnimationState& state, const HandPose& pose) {
    engine::Object& hand = object();
    engine::Transform& transform = hand.transform();
    if (auto* rect = hand.transformAs<engine::RectTransform>()) {
        rect->SetAnchors(state.anchor, state.anchor);
        rect->SetAnchoredPosition(pose.position);
    } else {
        // The hand keeps its own z, as a pose has only x and y.
        transform.SetLocalPosition({pose.position.x, pose.position.y, transform.localPosition().z});
    }
    transform.SetLocalRotation(pose.rotation);
    transform.SetLocalScale({pose.scale, pose.scale, 1});
    if (auto* sprite = hand.GetComponent<engine::SpriteRenderer>()) sprite->color.a = pose.alpha;
    if (auto* image = hand.GetComponent<engine::Image>()) image->color.a = pose.alpha;
}

}  // namespace game
