#include "engine/core/settings.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}
std::string& Dir() {
    static std::string dir;
    return dir;
}
}  // namespace

// A later value for the same name replaces the earlier one.
void Settings::Set(const std::string& name, const std::string& value) {
    Values()[name] = value;
}

bool Settings::Has(const std::string& name) {
    return Values().contains(name);
}

std::string Settings::Get(const std::string& name, const std::string& defaultValue) {
    auto it = Values().find(name);
    return it == Values().end() ? defaultValue : it->second;
}

bool Settings::GetBool(const std::string& name, bool defaultValue) {
    auto it = Values().find(name);
    if (it == Values().end()) return defaultValue;
    return ReadBool(it->second).value_or(defaultValue);
}

std::optional<bool> Settings::ReadBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return std::nullopt;
}

// Refers to the live map, so later Set and Clear calls show through it.
const std::map<std::string, std::string>& Settings::All() {
    return Values();
}

// The data folder is kept.
void Settings::Clear() {
    Values().clear();
}

const std::string& Settings::DataDir() {
    return Dir();
}

void Settings::SetDataDir(std::string dir) {
    Dir() = std::move(dir);
}

}  // namespace engine
