#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// A slot owns its coroutine handle from StartRoutine until FinishRoutineAt or Reset destroys it.
// Finished slots stay in the vector with alive false until RunRoutines sweeps them, so indices
// held during a step keep their meaning.
struct RoutineSlot {
    Routine::Handle handle;
    Component* owner;
    uint64_t id;
    bool alive;
    // True while the coroutine's step is on the call stack; its frame must not be destroyed then,
    // so a stop only sets cancelled.
    bool running;
    bool cancelled;
};

// A routine's wait: the routine, the frame in which the wait began (it is never over in that
// frame) and, for a seconds wait, its deadline, the earliest on top of its clock's heap.
struct Wait {
    uint64_t id;
    uint64_t frame;
    double resumeAt = 0;
    bool operator<(const Wait& other) const { return resumeAt > other.resumeAt; }
};

struct State {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Component*> components;  // in registration order
    // Enabled since the last Start pass and not started, in any order (some twice).
    std::vector<Component*> toStart;
    // In registration order, kept short for the frame's passes: the started components that have
    // not shown that their Update or LateUpdate does nothing.
    std::vector<Component*> updating;
    std::vector<Component*> lateUpdating;
    // In start order, so ids are ascending; finished ones are cleared out once they are many.
    std::vector<RoutineSlot> routines;
    size_t finishedRoutines = 0;
    // What each suspended routine waits for, so that a frame looks only at the waits that are
    // over, however many routines wait: every one is in one of these until it is resumed. A
    // stopped routine's entry stays until its turn comes, and is dropped then.
    std::vector<Wait> frameWaits;
    std::vector<Wait> gameWaits;
    std::vector<Wait> realWaits;
    uint64_t serial = 0;
    uint64_t registrations = 0;
    uint64_t routineIds = 0;
    int deferDepth = 0;
    std::vector<Ref<Object>> pendingActivation;
    bool anyDead = false;
    bool rethrow = false;
    std::vector<std::function<void()>> inputSystems;
    std::vector<std::function<void()>> tweenSystems;
};

State& S() {
    static State state;
    return state;
}

// Seconds waits resume when game time has reached their end; the tolerance absorbs the float
// rounding of summed frame deltas, so that sixty frames of 1/60 s finish a one-second wait.
constexpr double WAIT_TOLERANCE = 1e-6;

// The binary search relies on ascending ids. With slots 2, 5 and 7, a search for 6 lands on 7, the
// ids differ and the result is null. The pointer holds only until the vector grows or is swept.
RoutineSlot* FindSlot(uint64_t id) {
    auto& routines = S().routines;
    auto it = std::lower_bound(routines.begin(), routines.end(), id,
                               [](const RoutineSlot& slot, uint64_t value) { return slot.id < value; });
    return it != routines.end() && it->id == id ? &*it : nullptr;
}

// Needs a reference into the routines vector itself; the pointer subtraction has no meaning for a
// copy.
size_t IndexOf(const RoutineSlot& slot) {
    return static_cast<size_t>(&slot - S().routines.data());
}

const RoutineSlot* LiveSlot(uint64_t id) {
    const RoutineSlot* slot = FindSlot(id);
    return slot && slot->alive ? slot : nullptr;
}

// Files a routine that has just suspended under what it waits for.
void AddWait(const RoutineSlot& slot) {
    const Routine::promise_type& promise = slot.handle.promise();
    auto timed = [&slot, &promise](std::vector<Wait>& heap) {
        // A deadline that is no number compares as over, as it always did.
        const double at =
            std::isnan(promise.resumeAt) ? -std::numeric_limits<double>::infinity() : promise.resumeAt;
        heap.push_back({slot.id, promise.waitFrame, at});
        std::push_heap(heap.begin(), heap.end());
    };
    switch (promise.waitKind) {
        case Routine::WaitKind::GameSeconds:
            timed(S().gameWaits);
            break;
        case Routine::WaitKind::RealSeconds:
            timed(S().realWaits);
            break;
        default:
            S().frameWaits.push_back({slot.id, promise.waitFrame});
    }
}

// Moves the routines of the waits on one clock that are over at `now` to `due`.
void TakeWaitsOver(std::vector<Wait>& heap, double now, uint64_t frame, std::vector<uint64_t>& due) {
    std::vector<Wait> begunThisFrame;
    while (!heap.empty() && !(now + WAIT_TOLERANCE < heap.front().resumeAt)) {
        std::pop_heap(heap.begin(), heap.end());
        const Wait wait = heap.back();
        heap.pop_back();
        if (wait.frame >= frame) {
            begunThisFrame.push_back(wait);
        } else {
            due.push_back(wait.id);
        }
    }
    for (const Wait& wait : begunThisFrame) {
        heap.push_back(wait);
        std::push_heap(heap.begin(), heap.end());
    }
}

// Drops the entries of stopped routines once they outnumber the routines still running.
void DropStaleWaits() {
    State& s = S();
    const size_t running = s.routines.size() - s.finishedRoutines;
    if (s.frameWaits.size() + s.gameWaits.size() + s.realWaits.size() <= 2 * running + 64) return;
    for (auto* waits : {&s.frameWaits, &s.gameWaits, &s.realWaits})
        std::erase_if(*waits, [](const Wait& wait) { return !LiveSlot(wait.id); });
    for (auto* heap : {&s.gameWaits, &s.realWaits}) std::make_heap(heap->begin(), heap->end());
}

}  // namespace

void Runtime::FinishRoutineAt(size_t index) {
    RoutineSlot& slot = S().routines[index];
    std::exception_ptr error = slot.handle.promise().error;
    slot.handle.destroy();
    slot.handle = {};
    slot.alive = false;
    std::erase(slot.owner->_routines, slot.id);
    ++S().finishedRoutines;
    if (error) ReportError("routine", error);
}

void Runtime::ResumeRoutineAt(size_t index) {
    Routine::Handle handle = S().routines[index].handle;
    S().routines[index].running = true;
    handle.resume();
    RoutineSlot& slot = S().routines[index];  // the vector may have grown during the step
    slot.running = false;
    if (slot.cancelled || handle.done()) {
        FinishRoutineAt(index);
    } else {
        AddWait(slot);
    }
}

void Runtime::ReportError(const char* where, const std::exception_ptr& error) {
    // Throws out of the caller's catch block, so with rethrow on, the rest of the pass that called
    // the hook is abandoned.
    if (S().rethrow) std::rethrow_exception(error);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unhandled error in ") + where + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unhandled error in ") + where);
    }
}

void Runtime::SetRethrowExceptions(bool rethrow) {
    S().rethrow = rethrow;
}
bool Runtime::rethrowExceptions() {
    return S().rethrow;
}

void Runtime::RegisterSystem(FramePhase phase, std::function<void()> step) {
    (phase == FramePhase::Input ? S().inputSystems : S().tweenSystems).push_back(std::move(step));
}

void Runtime::ClearSystems() {
    S().inputSystems.clear();
    S().tweenSystems.clear();
}

const std::vector<std::unique_ptr<Object>>& Runtime::Objects() {
    return S().objects;
}

size_t Runtime::ObjectCount() {
    return S().objects.size();
}

size_t Runtime::RoutineCount() {
    return S().routines.size() - S().finishedRoutines;
}

// Reset leaves this counter alone, so serials go on rising across resets.
uint64_t Runtime::NextSerial() {
    return ++S().serial;
}

// The vector holds pointers, so the returned address stays valid when the list grows, until
// FreeDead removes the object.
Object* Runtime::AdoptObject(std::unique_ptr<Object> object) {
    S().objects.push_back(std::move(object));
    return S().objects.back().get();
}

void Runtime::RegisterComponent(Component* component) {
    State& s = S();
    component->_registration = ++s.registrations;
    s.components.push_back(component);
}

Runtime::DeferActivation::DeferActivation() {
    ++S().deferDepth;
}

Runtime::DeferActivation::~DeferActivation() {
    if (--S().deferDepth > 0) return;
    std::vector<Ref<Object>> pending;
    // The list is emptied before hooks run: a hook that opens its own DeferActivation adds to the
    // shared list, which must not be the one being walked.
    pending.swap(S().pendingActivation);
    for (const Ref<Object>& object : pending) {
        if (object) RefreshActivation(object.Get());
    }
}

void Runtime::RefreshActivation(Object* object) {
    if (S().deferDepth > 0) {
        S().pendingActivation.emplace_back(object);
        return;
    }
    if (!object->alive()) return;
    const bool active = object->activeInHierarchy();
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (!c->alive()) continue;
        if (active && object->activeInHierarchy()) {
            if (!c->_awakened) {
                c->_awakened = true;
                Guard([c] { c->Awake(); });
            }
            if (c->_enabled && !c->_onEnableCalled && c->alive() && object->activeInHierarchy()) {
                c->_onEnableCalled = true;
                if (!c->_started) S().toStart.push_back(c);
                Guard([c] { c->OnEnable(); });
            }
        } else if (!active) {
            if (c->_onEnableCalled) {
                c->_onEnableCalled = false;
                Guard([c] { c->OnDisable(); });
            }
            StopRoutinesOf(c);
        }
    }
    for (size_t i = 0; i < object->_children.size(); ++i) RefreshActivation(object->_children[i]);
}

// Goes through the subtree in passes: OnDisable runs on the whole tree before the first OnDestroy,
// and the object is marked dead only after both, so the hooks still find it alive. Memory is left
// to FreeDead.
void Runtime::DestroyNow(Object* object) {
    if (!object->alive()) return;
    // A lambda cannot name itself, so it receives itself as `self` in order to recurse into
    // children.
    auto disable = [](Object* o, auto&& self) -> void {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_onEnableCalled) {
                c->_onEnableCalled = false;
                Guard([c] { c->OnDisable(); });
            }
            StopRoutinesOf(c);
        }
        for (size_t i = 0; i < o->_children.size(); ++i) self(o->_children[i], self);
    };
    auto destroy = [](Object* o, auto&& self) -> void {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // A component that never awoke gets no OnDestroy, and one already destroyed by itself
            // is not told again.
            if (c->alive() && c->_awakened) Guard([c] { c->OnDestroy(); });
        }
        for (size_t i = 0; i < o->_children.size(); ++i) self(o->_children[i], self);
    };
    // The hooks may start routines on components already passed (a child's OnDisable on its
    // parent, an OnDestroy on itself); once dead nothing can start one, so a last sweep ends them.
    auto stopRoutines = [](Object* o, auto&& self) -> void {
        for (auto& c : o->_components) StopRoutinesOf(c.get());
        for (Object* child : o->_children) self(child, self);
    };
    disable(object, disable);
    destroy(object, destroy);
    object->MarkDead();
    stopRoutines(object, stopRoutines);
    S().anyDead = true;
}

// The same order as DestroyNow for a single component; its object and siblings stay alive.
void Runtime::DestroyComponent(Component* c) {
    if (!c->alive()) return;
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        Guard([c] { c->OnDisable(); });
    }
    StopRoutinesOf(c);
    if (c->_awakened) Guard([c] { c->OnDestroy(); });
    c->_token->alive = false;
    StopRoutinesOf(c);  // any its OnDestroy started
    S().anyDead = true;
}

void Runtime::FreeDead() {
    State& s = S();
    if (!s.anyDead) return;
    s.anyDead = false;
    for (auto* list : {&s.components, &s.toStart, &s.updating, &s.lateUpdating})
        std::erase_if(*list, [](Component* c) { return !c->alive(); });
    for (auto& object : s.objects) {
        if (!object->alive()) continue;
        std::erase_if(object->_components, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
        std::erase_if(object->_children, [](Object* child) { return !child->alive(); });
    }
    std::erase_if(s.pendingActivation, [](const Ref<Object>& o) { return !o; });
    std::erase_if(s.objects, [](const std::unique_ptr<Object>& o) { return !o->alive(); });
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner->alive() || !owner->object().activeInHierarchy()) {
        handle.destroy();
        Log::Error("Routine couldn't be started because the object '" + owner->object().name() +
                   "' is inactive or destroyed.");
        return {};
    }
    const uint64_t id = ++S().routineIds;
    S().routines.push_back({handle, owner, id, true, false, false});
    owner->_routines.push_back(id);
    ResumeRoutineAt(S().routines.size() - 1);
    return {id};
}

void Runtime::StopRoutine(Component* owner, RoutineHandle handle) {
    RoutineSlot* slot = FindSlot(handle.id);
    // Finished routines, unknown ids and routines of another component are ignored.
    if (!slot || !slot->alive || slot->owner != owner) return;
    if (slot->running) {
        slot->cancelled = true;  // ends as soon as its current step returns
        return;
    }
    // Cleared so that FinishRoutineAt has nothing to report for a routine that was stopped on
    // purpose.
    slot->handle.promise().error = nullptr;
    FinishRoutineAt(IndexOf(*slot));
}

void Runtime::StopRoutinesOf(Component* owner) {
    if (owner->_routines.empty()) return;
    // Its own list, not every routine's: a deep mine has thousands.
    const std::vector<uint64_t> ids = owner->_routines;
    for (const uint64_t id : ids) {
        RoutineSlot* slot = FindSlot(id);
        if (!slot || !slot->alive) continue;
        if (slot->running) {
            slot->cancelled = true;
        } else {
            slot->handle.promise().error = nullptr;
            FinishRoutineAt(IndexOf(*slot));
        }
    }
}

void Runtime::RunRoutines() {
    State& s = S();
    const uint64_t frame = Time::frameCount();
    // The routines whose waits are over, resumed in start order; those started meanwhile wait
    // for the next frame.
    std::vector<uint64_t> due;
    std::erase_if(s.frameWaits, [frame, &due](const Wait& wait) {
        if (wait.frame >= frame) return false;
        due.push_back(wait.id);
        return true;
    });
    TakeWaitsOver(s.gameWaits, Time::timeAsDouble(), frame, due);
    TakeWaitsOver(s.realWaits, Time::unscaledTimeAsDouble(), frame, due);
    std::sort(due.begin(), due.end());
    for (const uint64_t id : due) {
        // One resumed earlier in the pass may have stopped it.
        if (const RoutineSlot* slot = LiveSlot(id)) ResumeRoutineAt(IndexOf(*slot));
    }
    if (s.finishedRoutines > 64 && 2 * s.finishedRoutines > s.routines.size()) {
        std::erase_if(s.routines, [](const RoutineSlot& slot) { return !slot.alive; });
        s.finishedRoutines = 0;
    }
    DropStaleWaits();
}

void Runtime::BeginFrame(float unscaledDelta) {
    // The clock moves first, so the input systems already see the new frame's count and delta.
    Time::BeginFrame(unscaledDelta);
    for (auto& step : S().inputSystems) Guard(step);
}

void Runtime::RunUpdate() {
    State& s = S();
    // Start runs for every enabled component that has not started, in registration order, and
    // for those a Start enables or creates that come later in that order (the others wait for the
    // next frame); Update only for components that existed when the pass began.
    const auto earlier = [](const Component* a, const Component* b) {
        return a->_registration < b->_registration;
    };
    std::vector<Component*> queue;
    queue.swap(s.toStart);
    std::sort(queue.begin(), queue.end(), earlier);
    std::vector<Component*> started, nextFrame;
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (c->_started || !c->_onEnableCalled || !c->alive()) continue;
        c->_started = true;
        started.push_back(c);
        Guard([c] { c->Start(); });
        for (Component* enabled : std::exchange(s.toStart, {})) {
            if (earlier(c, enabled)) {
                queue.insert(std::upper_bound(queue.begin() + static_cast<std::ptrdiff_t>(i) + 1, queue.end(),
                                              enabled, earlier),
                             enabled);
            } else {
                nextFrame.push_back(enabled);
            }
        }
    }
    s.toStart = std::move(nextFrame);
    if (!started.empty()) {
        // Only started components update, in the order of registration.
        for (auto* list : {&s.updating, &s.lateUpdating}) {
            const auto middle = list->insert(list->end(), started.begin(), started.end());
            std::inplace_merge(list->begin(), middle, list->end(), earlier);
        }
    }
    RunHook(s.updating, &Component::_updates, &Component::Update);
    RunRoutines();
    for (auto& step : s.tweenSystems) Guard(step);
}

void Runtime::RunLateUpdate() {
    RunHook(S().lateUpdating, &Component::_lateUpdates, &Component::LateUpdate);
}

void Runtime::RunHook(std::vector<Component*>& list, bool Component::*runs, void (Component::*hook)()) {
    // Only the components that existed when the pass began; those that turn out to do nothing
    // leave the list.
    const size_t count = list.size();
    bool anyLeft = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->*runs && c->_started && c->_onEnableCalled && c->alive()) Guard([c, hook] { (c->*hook)(); });
        anyLeft = anyLeft || !(c->*runs);
    }
    if (anyLeft) std::erase_if(list, [runs](const Component* c) { return !(c->*runs); });
}

void Runtime::EndFrame() {
    // This frame's dead are released first; a scene load then destroys the old scene and sweeps
    // again for itself.
    FreeDead();
    SceneManager::ProcessPending();
}

void Runtime::Tick(float unscaledDelta) {
    BeginFrame(unscaledDelta);
    RunUpdate();
    RunLateUpdate();
    EndFrame();
}

void Runtime::DispatchApplicationPause(bool paused) {
    auto& components = S().components;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // Having been awoken is enough: disabled components and those on inactive objects are told
        // too.
        if (c->alive() && c->_awakened) Guard([c, paused] { c->OnApplicationPause(paused); });
    }
}

void Runtime::DispatchApplicationQuit() {
    auto& components = S().components;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->alive() && c->_awakened) Guard([c] { c->OnApplicationQuit(); });
    }
}

void Runtime::Reset() {
    State& s = S();
    const bool rethrow = s.rethrow;
    s.rethrow = false;  // teardown must finish even if a hook fails
    // Destroying may create objects (a hook asking for a manager); a few rounds catch those.
    for (int round = 0; round < 4 && !s.objects.empty(); ++round) {
        for (size_t i = 0; i < s.objects.size(); ++i) {
            Object* o = s.objects[i].get();
            if (o->alive() && !o->parent()) DestroyNow(o);
        }
        for (size_t i = 0; i < s.objects.size(); ++i) {
            if (s.objects[i]->alive()) DestroyNow(s.objects[i].get());
        }
        s.anyDead = true;
        FreeDead();
    }
    for (auto& slot : s.routines) {
        if (slot.handle) slot.handle.destroy();
    }
    s.routines.clear();
    s.finishedRoutines = 0;
    s.frameWaits.clear();
    s.gameWaits.clear();
    s.realWaits.clear();
    s.components.clear();
    s.toStart.clear();
    s.updating.clear();
    s.lateUpdating.clear();
    s.pendingActivation.clear();
    s.deferDepth = 0;
    s.anyDead = false;
    s.rethrow = rethrow;
    SceneManager::Reset();
    Time::Reset();
}

}  // namespace engine
