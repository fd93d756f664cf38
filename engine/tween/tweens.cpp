/*
 * Owns the running tweens and advances them each time Update is called. The public starters wrap a
 * target's getter and setter in two closures, begin and apply, and Start appends them to the one
 * shared list, whose entries the Tween handles only observe. Step counts down the delay, calls
 * begin once, then applies eased progress until the cycles run out and FinishTween ends the tween.
 * Ending only sets a flag: Update removes flagged entries after its loop, so the code walking the
 * list skips finished ones.
 */
#include "engine/tween/tweens.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tween_state.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"

namespace engine {

namespace {

// Absorbs the float rounding of summed frame times, so that sixty frames of 1/60 s end a
// one-second tween.
constexpr double TOLERANCE = 1e-6;

struct State {
    std::vector<std::shared_ptr<TweenState>> tweens;  // in start order
};

State& S() {
    static State state;
    return state;
}

template <class T>
T Mix(T a, T b, float t) {
    return a + (b - a) * t;
}

// Blends channel by channel. As a plain function it is preferred over the template for colours, so
// Between can call Mix for every value type.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The list holds the only lasting reference to the state. A component's tween watches the
// component's own life token, so it stops when that component goes, even if the object lives on.
Tween Start(const Object& object, const Component* component, float duration, std::function<void()> begin,
            std::function<void(float)> apply) {
    State& s = S();
    auto state = std::make_shared<TweenState>();
    state->object = &object;
    state->component = component;
    state->life = component ? component->Token() : object.Token();
    state->duration = duration;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    s.tweens.push_back(state);
    return Tween(state);
}

// A value of type T read and written through a target, from its value at the start to `to`.
template <class T, class Get, class Set>
Tween Between(const Object& object, const Component* component, T to, float duration, Get get, Set set) {
    // Both closures share this value: begin fills it when the delay is over and apply reads it
    // each frame. It is on the heap because the closures outlive this call.
    auto from = std::make_shared<T>();
    return Start(
        object, component, duration, [from, get] { *from = get(); },
        [from, to, set](float t) { set(Mix(*from, to, t)); });
}

// Sprites and graphics both carry a `color` field.
template <class T>
Tween ColorOf(T& target, engine::Color to, float duration) {
    return Between(
        target.object(), &target, to, duration, [&target] { return target.color; },
        [&target](engine::Color c) { target.color = c; });
}

// Writes the alpha alone and leaves the other channels free for other code; a colour tween on the
// same target writes the alpha too.
template <class T>
Tween AlphaOf(T& target, float to, float duration) {
    return Between(
        target.object(), &target, to, duration, [&target] { return target.color.a; },
        [&target](float a) { target.color.a = a; });
}

// In a yoyo the cycles count from 0 and the odd ones run backwards: a quarter into cycle 1, the
// curve is evaluated at 0.75. A zero duration counts as fully elapsed, which avoids dividing by 0.
float Progress(const TweenState& s, int cycle, double elapsed) {
    const bool backwards = s.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float t = s.duration > 0 ? static_cast<float>(elapsed / s.duration) : 1;
    return Evaluate(s.ease, backwards ? 1 - t : t);
}

void Step(TweenState& s, double dt) {
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > TOLERANCE) return;
        // The part of the frame beyond the delay is not lost: with 0.1 s of delay left and a frame
        // of 0.25 s, the tween runs for 0.15 s at once.
        dt = -s.delay;
        s.delay = 0;
    }
    if (!s.started) {
        s.started = true;
        s.begin();
    }
    s.elapsed += dt;
    // A long frame can finish several cycles: an endless tween of 1 s with 2.5 s elapsed counts
    // two cycles and continues at 0.5 s.
    while (s.elapsed + TOLERANCE >= s.duration) {
        ++s.completedLoops;
        if (s.loops >= 0 && s.completedLoops >= s.loops) {
            FinishTween(s, true);
            return;
        }
        s.elapsed = std::max(0.0, s.elapsed - s.duration);
        // A zero duration would satisfy the loop condition forever, so such a tween completes one
        // cycle per update.
        if (s.duration <= 0) break;
    }
    s.apply(Progress(s, s.completedLoops, s.elapsed));
}

// Ends the matching tweens and returns how many there were. Those already finished or with a dead
// target are not counted, and tweens started by the callbacks lie beyond the saved size, so they
// are left running.
template <class Match>
int KillWhere(Match match, bool complete) {
    int count = 0;
    // Completion callbacks may start tweens, which grow the list: walk it by index, holding each.
    const size_t existing = S().tweens.size();
    for (size_t i = 0; i < existing; ++i) {
        const auto tween = S().tweens[i];
        if (tween->finished || !tween->life->alive || !match(*tween)) continue;
        ++count;
        FinishTween(*tween, complete);
    }
    return count;
}

template <class Match>
bool AnyWhere(Match match) {
    for (const auto& tween : S().tweens) {
        if (!tween->finished && tween->life->alive && match(*tween)) return true;
    }
    return false;
}

}  // namespace

void FinishTween(TweenState& s, bool complete) {
    // Set before any callback runs, so a callback that kills the same tween finds it finished and
    // does not complete it twice.
    s.finished = true;
    if (!complete) return;
    // A tween completed during its delay has no start values yet, and apply needs them, for
    // instance for a yoyo that ends where it began.
    if (!s.started) {
        s.started = true;
        s.begin();
    }
    // The end of the last cycle: a yoyo with an even number of cycles ends where it began.
    const int last = s.loops > 0 ? s.loops - 1 : 0;
    // With two yoyo cycles, last is 1 and progress 1 is turned into 0, the start value. An endless
    // tween has no last cycle and ends as cycle 0 does, at its target value.
    s.apply(Progress(s, last, s.duration));
    if (!s.onComplete) return;
    try {
        s.onComplete();
    } catch (const std::exception& e) {
        if (Runtime::rethrowExceptions()) throw;
        Log::Error(std::string("Unhandled error in a tween's completion: ") + e.what());
    }
}

// The lambdas reach the transform through the object, which may swap it for a RectTransform.
Tween Tweens::Move(Object& target, Vector3 to, float duration) {
    Object* o = &target;
    return Between(
        target, nullptr, to, duration, [o] { return o->transform().position(); },
        [o](Vector3 v) { o->transform().SetPosition(v); });
}

Tween Tweens::LocalMove(Object& target, Vector3 to, float duration) {
    Object* o = &target;
    return Between(
        target, nullptr, to, duration, [o] { return o->transform().localPosition(); },
        [o](Vector3 v) { o->transform().SetLocalPosition(v); });
}

// Adds only the change since the previous frame, so other code can move the object meanwhile: with
// a step of 10, going from progress 0.3 to 0.5 adds 2. When a restarting loop jumps back, the
// difference turns negative and takes the earlier movement out again.
Tween Tweens::MoveBy(Object& target, Vector3 by, float duration) {
    Object* o = &target;
    auto applied = std::make_shared<Vector3>();
    return Start(
        target, nullptr, duration, [applied] { *applied = {}; },
        [o, by, applied](float progress) {
            const Vector3 now = by * progress;
            o->transform().SetLocalPosition(o->transform().localPosition() + (now - *applied));
            *applied = now;
        });
}

Tween Tweens::AnchoredMove(Object& target, Vector2 to, float duration) {
    Object* o = &target;
    return Between(
        target, nullptr, to, duration, [o] { return RectOf(*o).anchoredPosition(); },
        [o](Vector2 v) { RectOf(*o).SetAnchoredPosition(v); });
}

Tween Tweens::Scale(Object& target, Vector3 to, float duration) {
    Object* o = &target;
    return Between(
        target, nullptr, to, duration, [o] { return o->transform().localScale(); },
        [o](Vector3 v) { o->transform().SetLocalScale(v); });
}

Tween Tweens::Scale(Object& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

// The colour type is written engine::Color in this class because plain Color names these functions
// here.
Tween Tweens::Color(SpriteRenderer& target, engine::Color to, float duration) {
    return ColorOf(target, to, duration);
}

Tween Tweens::Color(Graphic& target, engine::Color to, float duration) {
    return ColorOf(target, to, duration);
}

Tween Tweens::Alpha(SpriteRenderer& target, float to, float duration) {
    return AlphaOf(target, to, duration);
}

Tween Tweens::Alpha(Graphic& target, float to, float duration) {
    return AlphaOf(target, to, duration);
}

Tween Tweens::Alpha(CanvasGroup& target, float to, float duration) {
    return Between(
        target.object(), &target, to, duration, [&target] { return target.alpha; },
        [&target](float a) { target.alpha = a; });
}

// Component tweens record their object as well, so this also ends the colour and alpha tweens of
// the object's components; the overload for a component ends only that component's own.
int Tweens::Kill(const Object& target, bool complete) {
    return KillWhere([&target](const TweenState& s) { return s.object == &target; }, complete);
}

int Tweens::Kill(const Component& target, bool complete) {
    return KillWhere([&target](const TweenState& s) { return s.component == &target; }, complete);
}

bool Tweens::IsTweening(const Object& target) {
    return AnyWhere([&target](const TweenState& s) { return s.object == &target; });
}

bool Tweens::IsTweening(const Component& target) {
    return AnyWhere([&target](const TweenState& s) { return s.component == &target; });
}

void Tweens::Update() {
    auto& tweens = S().tweens;
    // Tweens started by a completion callback run from the next frame.
    const size_t count = tweens.size();
    // The second bound matters when a callback calls Clear, which empties the list in the middle
    // of the loop.
    for (size_t i = 0; i < count && i < tweens.size(); ++i) {
        // A copy, not a reference: a callback may grow or clear the list, and the state must
        // outlive its own step.
        const std::shared_ptr<TweenState> tween = tweens[i];
        if (tween->finished) continue;
        // The target died: the tween is dropped without touching it, and its completion callback
        // is not called.
        if (!tween->life->alive) {
            tween->finished = true;
            continue;
        }
        Step(*tween, tween->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return t->finished; });
}

size_t Tweens::ActiveCount() {
    size_t count = 0;
    // Counts instead of taking the list's size, since killed tweens stay listed until the next
    // Update.
    for (const auto& tween : S().tweens) count += !tween->finished && tween->life->alive;
    return count;
}

void Tweens::Clear() {
    // Handles or a running step may still hold a state, so it is flagged as well as dropped. No
    // end value is applied and no callback runs.
    for (const auto& tween : S().tweens) tween->finished = true;
    S().tweens.clear();
}

}  // namespace engine
