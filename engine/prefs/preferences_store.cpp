/*
 * Holds the process's single store in a function-local static, empty until Install swaps one in
 * for Current to hand out.
 */
#include "engine/prefs/preferences_store.h"

#include <stdexcept>

#include "engine/prefs/preferences.h"

namespace engine {

namespace {

std::unique_ptr<Preferences>& Installed() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

std::unique_ptr<Preferences> PreferencesStore::Install(std::unique_ptr<Preferences> store) {
    // After the swap the parameter owns the previous store, or null if there was none.
    std::swap(Installed(), store);
    return store;
}

Preferences& PreferencesStore::Current() {
    if (!Installed()) throw std::logic_error("The preferences store is used before it was installed.");
    return *Installed();
}

}  // namespace engine
