#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Component;

// Where a registered system runs within a frame (see Runtime::Tick).
enum class FramePhase { Input, Tweens };

// Owns every object and component, runs the frame hooks and the routines, and frees what was
// destroyed at the end of the frame. One frame:
//   systems(Input) → Start of new components → Update → routines → systems(Tweens)
//   → LateUpdate → end of frame (frees destroyed objects, loads a pending scene).
// The application loop puts event polling before and drawing between LateUpdate and the end.
class Runtime {
public:
    // Runs one whole frame that lasted `unscaledDelta` seconds of real time.
    static void Tick(float unscaledDelta);
    // The parts of Tick, for the application loop, which draws between them.
    static void BeginFrame(float unscaledDelta);
    static void RunUpdate();
    static void RunLateUpdate();
    static void EndFrame();

    // Destroys and frees everything and resets time: a clean slate for the next test.
    static void Reset();

    // The engine's systems that run inside the frame, in the phase given; the application lists
    // them (Application::InstallFrameSystems).
    static void RegisterSystem(FramePhase phase, std::function<void()> step);
    static void ClearSystems();

    template <class T>
    static std::vector<T*> FindObjectsOfType();

    static void DispatchApplicationPause(bool paused);
    static void DispatchApplicationQuit();

    // An error thrown by a hook or routine is logged and the frame goes on; tests can ask for it
    // to propagate instead.
    static void SetRethrowExceptions(bool rethrow);
    // Logs an error caught at `where` and goes on, or rethrows it when tests asked for that.
    static void ReportError(const char* where, const std::exception_ptr& error);
    static bool rethrowExceptions();

    // While one lives, new components and activated objects wait to be awoken and enabled until
    // the outermost one ends, so that a builder can set their fields first (scenes, prefabs).
    class DeferActivation {
    public:
        DeferActivation();
        ~DeferActivation();
        DeferActivation(const DeferActivation&) = delete;
        DeferActivation& operator=(const DeferActivation&) = delete;
    };

    static size_t RoutineCount();
    static size_t ObjectCount();

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(Component* component);

    static Object* AdoptObject(std::unique_ptr<Object> object);
    static uint64_t NextSerial();
    static void RegisterComponent(Component* component);
    // Brings the components of `object` and its children to the state their activity asks for:
    // Awake and OnEnable when active, OnDisable (and routines stopped) when not.
    static void RefreshActivation(Object* object);
    static void DestroyNow(Object* object);
    static void DestroyComponent(Component* component);
    static void FreeDead();
    static const std::vector<std::unique_ptr<Object>>& Objects();

    static RoutineHandle StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(Component* owner, RoutineHandle handle);
    static void StopRoutinesOf(Component* owner);
    static void RunRoutines();
    // Update or LateUpdate of the components on `list` whose flag `runs` is still set.
    static void RunHook(std::vector<Component*>& list, bool Component::*runs, void (Component::*hook)());
    static void ResumeRoutineAt(size_t index);
    static void FinishRoutineAt(size_t index);

    template <class F>
    static void Guard(F&& call);
};

template <class F>
void Runtime::Guard(F&& call) {
    try {
        call();
    } catch (...) {
        ReportError("frame hook", std::current_exception());
    }
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType() {
    std::vector<T*> result;
    for (const auto& object : Objects()) {
        if (!object->alive() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!c->alive()) continue;
            if (auto* found = ComponentCast<T>(c.get())) result.push_back(found);
        }
    }
    return result;
}

}  // namespace engine
