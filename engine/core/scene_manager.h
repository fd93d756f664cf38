#pragma once

#include <functional>
#include <memory>

namespace engine {

class Object;

// Progress of a scene load in the background.
struct AsyncOperation {
    bool isDone = false;
};

// Scenes by index. A scene is built by its registered builder, which creates the scene's objects
// and sets their fields; they are woken and enabled together once the builder returns, and start
// in the next frame. Loads take effect at the end of a frame: LoadScene at the end of this one,
// LoadSceneAsync at the end of the next.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(int index, Builder builder);
    static void LoadScene(int index);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static int activeSceneIndex();
    // The object (a root) survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Runs a due load: destroys every object of the old scene and builds the new one.
    static void ProcessPending();
    static void Reset();
};

}  // namespace engine
