/*
 * Replaces one scene with another by destroying the old root objects and calling a registered
 * builder. Load calls only record a request, which ProcessPending carries out later, so a hook can
 * ask for a load without pulling objects from under the running pass. There is room for one
 * request, and a newer one takes its place. Reset drops the request but keeps the builders.
 */
#include "engine/core/scene_manager.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
constexpr int PERSISTENT_SCENE = -1;

struct PendingLoad {
    int index = -1;
    // How many ProcessPending calls pass before the load runs: with 1, the first call counts down
    // and the second loads.
    int framesToWait = 0;
    std::shared_ptr<AsyncOperation> operation;
};

struct State {
    std::map<int, SceneManager::Builder> builders;
    int activeScene = 0;
    std::optional<PendingLoad> pending;
};

State& S() {
    static State state;
    return state;
}

void Request(int index, int framesToWait, std::shared_ptr<AsyncOperation> operation) {
    // Checked before the request is stored, so a bad index leaves an earlier request in place.
    if (!S().builders.contains(index))
        throw std::out_of_range("No scene registered with index " + std::to_string(index));
    S().pending = PendingLoad{index, framesToWait, std::move(operation)};
}
}  // namespace

void SceneManager::Register(int index, Builder builder) {
    S().builders[index] = std::move(builder);
}

void SceneManager::LoadScene(int index) {
    Request(index, 0, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto operation = std::make_shared<AsyncOperation>();
    Request(index, 1, operation);
    return operation;
}

int SceneManager::activeSceneIndex() {
    return S().activeScene;
}

void SceneManager::DontDestroyOnLoad(Object* object) {
    if (object->parent()) throw std::logic_error("Only root objects can be kept across scene loads.");
    object->_sceneIndex = PERSISTENT_SCENE;
}

void SceneManager::ProcessPending() {
    State& s = S();
    if (!s.pending) return;
    if (s.pending->framesToWait > 0) {
        --s.pending->framesToWait;
        return;
    }
    PendingLoad load = std::move(*s.pending);
    // Cleared before hooks and the builder run, so a load they ask for is kept for the next call.
    s.pending.reset();

    const auto& objects = Runtime::Objects();
    // Goes by index and rereads the size because OnDestroy hooks may add objects to this list.
    for (size_t i = 0; i < objects.size(); ++i) {
        Object* object = objects[i].get();
        if (object->alive() && !object->parent() && object->sceneIndex() != PERSISTENT_SCENE) {
            Runtime::DestroyNow(object);
        }
    }
    Runtime::FreeDead();

    s.activeScene = load.index;
    {
        // The inner scope ends the deferral before isDone is set, so the new objects' Awake and
        // OnEnable have run by then.
        Runtime::DeferActivation defer;
        s.builders.at(load.index)();
    }
    if (load.operation) load.operation->isDone = true;
}

void SceneManager::Reset() {
    S().activeScene = 0;
    S().pending.reset();
}

}  // namespace engine
