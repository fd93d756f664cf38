#include "game/persistence/settings_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/persistence/languages.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// An absent member keeps the default without a problem; one of the wrong type, such as 1 or
// "true", keeps it and is reported.
void ReadBool(const Json& json, const char* name, bool& field, std::vector<std::string>& problems) {
    if (!json.contains(name)) return;
    if (json[name].is_boolean())
        field = json[name].get<bool>();
    else
        problems.push_back(std::string(name) + " is not true or false");
}

void ReadVolume(const Json& json, const char* name, float& field, std::vector<std::string>& problems) {
    if (!json.contains(name)) return;
    const Json& value = json[name];
    // Both ends are allowed. A volume of 1.5 is not clamped to 1: it is reported and the default
    // stays.
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0 &&
        value.get<double>() <= 1)
        field = value.get<float>();
    else
        problems.push_back(std::string(name) + " is not a volume from 0 to 1");
}

}  // namespace

std::string SettingsData::ToJson() const {
    Json json;
    json["soundEffects"] = soundEffects;
    json["soundEffectsVolume"] = soundEffectsVolume;
    json["music"] = music;
    json["musicVolume"] = musicVolume;
    json["numberNotation"] = numberNotation == NumberNotation::Scientific ? "scientific" : "letters";
    json["reducedMotion"] = reducedMotion;
    json["batterySaver"] = batterySaver;
    json["textSize"] = textSize;
    if (!language.empty()) json["language"] = language;
    return json.dump();
}

SettingsData SettingsData::FromJson(std::string_view text, std::vector<std::string>& problems) {
    SettingsData settings;
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        problems.push_back("not a JSON object");
        return settings;
    }
    ReadBool(json, "soundEffects", settings.soundEffects, problems);
    ReadVolume(json, "soundEffectsVolume", settings.soundEffectsVolume, problems);
    ReadBool(json, "music", settings.music, problems);
    ReadVolume(json, "musicVolume", settings.musicVolume, problems);
    if (json.contains("numberNotation")) {
        const Json& notation = json["numberNotation"];
        if (notation == "letters")
            settings.numberNotation = NumberNotation::Letters;
        else if (notation == "scientific")
            settings.numberNotation = NumberNotation::Scientific;
        else
            problems.push_back("numberNotation is neither letters nor scientific");
    }
    ReadBool(json, "reducedMotion", settings.reducedMotion, problems);
    ReadBool(json, "batterySaver", settings.batterySaver, problems);
    if (json.contains("textSize")) {
        const Json& size = json["textSize"];
        if (size.is_number_integer() &&
            std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), size.get<int64_t>()) != TEXT_SIZES.end())
            settings.textSize = size.get<int>();
        else
            problems.push_back("textSize is not 100, 120 or 140");
    }
    if (json.contains("language")) {
        const Json& code = json["language"];
        if (code.is_string() && LanguageIndex(code.get<std::string>()) < LANGUAGES.size())
            settings.language = code.get<std::string>();
        else
            problems.push_back("language is not one the game speaks");
    }
    return settings;
}

}  // namespace game
