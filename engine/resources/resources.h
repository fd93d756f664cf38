#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

// Named resources: the game's prefabs ("Panels/Level", "Animations/Top bar payment animation").
// A factory builds a fresh object tree under the parent it is given and returns its root; its
// components are woken only once it returns, so it can set their fields first.
class Resources {
public:
    using Factory = std::function<Object*(Object* parent)>;

    static void Register(const std::string& name, Factory factory);
    static bool IsRegistered(const std::string& name);
    // Throws std::logic_error for a name nobody registered: a missing prefab is a programming
    // error, not something to play on without.
    static Object* Instantiate(const std::string& name, Object* parent = nullptr);
    static void Clear();
};

}  // namespace engine
