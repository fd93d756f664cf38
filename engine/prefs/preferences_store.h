#pragma once

#include <memory>

namespace engine {

class Preferences;

// The process's one preferences store, a platform service like the clock: the application
// installs the store on disk before the first scene is loaded, tests install one in memory.
class PreferencesStore {
public:
    // Makes `store` the current one (none with nullptr) and hands back the one it replaces.
    static std::unique_ptr<Preferences> Install(std::unique_ptr<Preferences> store);
    // Throws std::logic_error while none is installed: reading the player's data before the
    // platform is set up is a programming error, not an empty save.
    static Preferences& Current();
};

}  // namespace engine
