#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"

namespace engine {

namespace {

// A fast swipe moves far between two events; the path is sampled this finely (screen pixels) so
// that no collider along it is skipped.
constexpr float SWEEP_STEP = 6;

struct RawEvent {
    enum Kind { Press, Move, Release } kind;
    int pointerId;
    Vector2 position;
};

struct Pointer {
    Touch touch;
    Ref<BoxCollider2D> over;
    bool pressedOverUI = false;
};

struct State {
    std::vector<RawEvent> queue;
    std::vector<Pointer> pointers;  // in the order they were pressed
    std::vector<int> ignored;       // fingers pressed while multi-touch was off and another was down
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool backQueued = false;
    bool backThisFrame = false;
    Vector2 mouse;
    Vector2 lastPress;
    std::optional<Vector2> handling;     // the position of the event being handled
    bool handlingPressedOverUI = false;  // whether the pointer of that event went down over the UI
    bool multiTouch = true;
    Vector2 pixelRatio{1, 1};
    std::map<SDL_FingerID, int> fingers;
    // Each new contact takes the next number, so an SDL finger id that comes back gets a new
    // pointer id.
    int nextFinger = 1;
};

State& S() {
    static State state;
    return state;
}

void Queue(RawEvent event) {
    S().queue.push_back(event);
}

// Skips ended entries, so an id released and pressed again within one frame finds its new press.
// The result is good only until the pointer list changes.
Pointer* Find(int id) {
    for (auto& p : S().pointers) {
        if (p.touch.fingerId == id && p.touch.phase != TouchPhase::Ended) return &p;
    }
    return nullptr;
}

BoxCollider2D* ColliderAt(Vector2 screen) {
    const Camera* camera = Camera::main();
    return camera ? BoxCollider2D::TopmostAt(camera->ScreenToWorldPoint(screen).xy()) : nullptr;
}

// A collider that was switched off or destroyed under the pointer hears nothing more from it.
void MoveOver(Pointer& pointer, BoxCollider2D* collider) {
    const Ref<BoxCollider2D> over = pointer.over;
    if (over == collider) return;
    // Stored before the listeners are called, because they may change the pointer list and leave
    // this reference dangling. The old collider hears its leave before the new one hears the
    // enter.
    pointer.over = collider;
    if (over && over->isActiveAndEnabled()) over->NotifyLeave();
    if (collider) collider->NotifyEnter();
}

void Sweep(int id, Vector2 from, Vector2 to) {
    const float length = (to - from).Length();
    // A 20 pixel move gives ceil(20 / 6) = 4 steps of 5 pixels. A move of no length still takes
    // one step, which tests the end point.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / SWEEP_STEP)));
    for (int i = 1; i <= steps; ++i) {
        Pointer* pointer = Find(id);  // a listener may have changed the pointers
        if (!pointer) return;
        const Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        // Whoever hears the enter asks IsPointerOverUI about this step, not the end of the move.
        const std::optional<Vector2> handling = S().handling;
        S().handling = at;
        MoveOver(*pointer, ColliderAt(at));
        S().handling = handling;
    }
}

void Apply(const RawEvent& e) {
    State& s = S();
    s.handling = e.position;
    if (const Pointer* p = Find(e.pointerId)) s.handlingPressedOverUI = p->pressedOverUI;
    switch (e.kind) {
        case RawEvent::Press: {
            if (Find(e.pointerId)) break;
            const bool anyDown = std::any_of(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) {
                return p.touch.phase != TouchPhase::Ended;
            });
            if (!s.multiTouch && anyDown) {
                s.ignored.push_back(e.pointerId);
                break;
            }
            s.handlingPressedOverUI = EventSystem::IsOverUI(e.position);
            s.pointers.push_back(
                {{e.pointerId, e.position, e.position, TouchPhase::Began}, nullptr, s.handlingPressedOverUI});
            s.pressedThisFrame = true;
            s.lastPress = e.position;
            if (e.pointerId == Input::MOUSE) s.mouse = e.position;
            EventSystem::PointerDown(e.pointerId, e.position);
            if (Pointer* p = Find(e.pointerId)) MoveOver(*p, ColliderAt(e.position));
            break;
        }
        case RawEvent::Move: {
            if (e.pointerId == Input::MOUSE) s.mouse = e.position;
            Pointer* p = Find(e.pointerId);
            if (!p) break;
            const Vector2 from = p->touch.position;
            p->touch.position = e.position;
            if (p->touch.phase != TouchPhase::Began) p->touch.phase = TouchPhase::Moved;
            EventSystem::PointerMove(e.pointerId, e.position);
            Sweep(e.pointerId, from, e.position);
            break;
        }
        case RawEvent::Release: {
            std::erase(s.ignored, e.pointerId);
            if (e.pointerId == Input::MOUSE) s.mouse = e.position;
            Pointer* p = Find(e.pointerId);
            if (!p) break;
            p->touch.position = e.position;
            p->touch.phase = TouchPhase::Ended;
            s.releasedThisFrame = true;
            const Ref<BoxCollider2D> over = p->over;
            p->over = nullptr;
            EventSystem::PointerUp(e.pointerId, e.position);
            if (over && over->isActiveAndEnabled()) over->NotifyLeave();
            break;
        }
    }
    s.handling.reset();
}

}  // namespace

void Input::PressPointer(int pointerId, Vector2 screen) {
    Queue({RawEvent::Press, pointerId, screen});
}

void Input::MovePointer(int pointerId, Vector2 screen) {
    Queue({RawEvent::Move, pointerId, screen});
}

void Input::ReleasePointer(int pointerId, Vector2 screen) {
    Queue({RawEvent::Release, pointerId, screen});
}

void Input::SetPixelRatio(Vector2 ratio) {
    S().pixelRatio = ratio;
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    State& s = S();
    // Window pixels become the screen's, from the top left of the part the game is played in.
    const PixelRect area = Screen::area();
    auto onScreen = [&area](float x, float y) {
        return Vector2{x - static_cast<float>(area.x), y - static_cast<float>(area.y)};
    };
    auto mouseAt = [&s, &onScreen](int x, int y) {
        return onScreen(static_cast<float>(x) * s.pixelRatio.x, static_cast<float>(y) * s.pixelRatio.y);
    };
    // Fingers come in fractions of the whole window.
    auto fingerAt = [&onScreen](float x, float y) {
        return onScreen(x * static_cast<float>(Screen::windowWidth()),
                        y * static_cast<float>(Screen::windowHeight()));
    };
    switch (event.type) {
        // Touches also arrive as emulated mouse events; the finger events stand for them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                PressPointer(MOUSE, mouseAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                ReleasePointer(MOUSE, mouseAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                MovePointer(MOUSE, mouseAt(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN: {
            const int id = s.nextFinger++;
            s.fingers[event.tfinger.fingerId] = id;
            PressPointer(id, fingerAt(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = s.fingers.find(event.tfinger.fingerId);
            if (it != s.fingers.end()) MovePointer(it->second, fingerAt(event.tfinger.x, event.tfinger.y));
            break;
        }
        // Escape on a keyboard is the phone's Back key; a key held down does not repeat it.
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                PressBack();
            break;
        case SDL_FINGERUP: {
            auto it = s.fingers.find(event.tfinger.fingerId);
            if (it == s.fingers.end()) break;
            ReleasePointer(it->second, fingerAt(event.tfinger.x, event.tfinger.y));
            s.fingers.erase(it);
            break;
        }
        default:
            break;
    }
}

void Input::ProcessFrame() {
    State& s = S();
    std::erase_if(s.pointers, [](const Pointer& p) { return p.touch.phase == TouchPhase::Ended; });
    for (auto& p : s.pointers) p.touch.phase = TouchPhase::Stationary;
    s.pressedThisFrame = s.releasedThisFrame = false;
    s.backThisFrame = std::exchange(s.backQueued, false);
    std::vector<RawEvent> queue;
    queue.swap(s.queue);
    for (const RawEvent& e : queue) {
        if (std::find(s.ignored.begin(), s.ignored.end(), e.pointerId) != s.ignored.end() &&
            e.kind != RawEvent::Release)
            continue;
        Apply(e);
    }
}

// Includes the mouse while its button is down, and pointers that ended this frame.
int Input::touchCount() {
    return static_cast<int>(S().pointers.size());
}

Touch Input::GetTouch(int index) {
    // An index out of range throws; a negative one turns into a huge unsigned value and throws as
    // well.
    return S().pointers.at(static_cast<size_t>(index)).touch;
}

// Stays true for the frame even if the pointer was released within it, when GetPointerUp is true
// too.
bool Input::GetPointerDown() {
    return S().pressedThisFrame;
}

void Input::PressBack() {
    S().backQueued = true;
}

bool Input::GetBackDown() {
    return S().backThisFrame;
}

bool Input::GetPointerUp() {
    return S().releasedThisFrame;
}

bool Input::GetPointerHeld() {
    const auto& pointers = S().pointers;
    return std::any_of(pointers.begin(), pointers.end(),
                       [](const Pointer& p) { return p.touch.phase != TouchPhase::Ended; });
}

Vector2 Input::pointerPosition() {
    const State& s = S();
    // With several pointers the one pressed first counts, including in the frame in which it ends.
    return s.pointers.empty() ? s.mouse : s.pointers.front().touch.position;
}

Vector2 Input::lastPressPosition() {
    return S().lastPress;
}

bool Input::IsPointerOverUI() {
    const State& s = S();
    const bool pressedOverUI =
        s.handling ? s.handlingPressedOverUI : s.pointers.empty() || s.pointers.front().pressedOverUI;
    const Vector2 at = s.handling ? *s.handling : pointerPosition();
    return pressedOverUI ? EventSystem::IsOverUI(at) : EventSystem::IsOverScreenUI(at);
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Read when a press is applied, so pointers already down are not affected.
    S().multiTouch = enabled;
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}

void Input::Reset() {
    // Restores the defaults too, so the pixel ratio and the multi-touch setting have to be set
    // again afterwards.
    S() = State{};
    EventSystem::CancelAll();
}

}  // namespace engine
