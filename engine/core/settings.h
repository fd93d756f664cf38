#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// Named values given on the command line (`--set NAME=VALUE`), read by the scenes as a scene
// editor's values would be, and the folder where the player's data lives.
class Settings {
public:
    static void Set(const std::string& name, const std::string& value);
    static bool Has(const std::string& name);
    static std::string Get(const std::string& name, const std::string& defaultValue = "");
    // "true"/"1"/"yes"/"on" and their opposites, case-insensitive; anything else gives the default.
    static bool GetBool(const std::string& name, bool defaultValue);
    // A switch's value: true, 1, yes or on; false, 0, no or off, in any case; otherwise none.
    static std::optional<bool> ReadBool(std::string text);
    static const std::map<std::string, std::string>& All();
    static void Clear();

    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
};

}  // namespace engine
