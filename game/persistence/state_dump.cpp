#include "game/persistence/state_dump.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/util/output_file.h"
#include "game/persistence/player.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/shortest_float.h"

namespace game {

std::string StateDump::Json() {
    using OrderedJson = nlohmann::ordered_json;
    OrderedJson state;
    state["money"] = Player::money().ToString();
    state["crystals"] = Player::crystals().ToString();
    state["experience"] = Player::experience().ToString();
    state["fractionalPartOfExperience"] = ShortestFloat(Player::fractionalPartOfExperience());
    state["level"] = Player::level();
    // Every record of the save, under its key, as it is stored.
    ForEachSavedRecord([&]<class Record>() {
        state[std::string(SaveKeyName::KeyOf<Record>())] =
            OrderedJson::parse(RecordJson::Write(Player::Data<Record>()));
    });
    return state.dump(2) + "\n";
}

bool StateDump::WriteTo(const std::string& path) {
    if (!Player::InstanceIfAlive()) {
        engine::Log::Error("No state to dump to '" + path + "': the game scene was not loaded.");
        return false;
    }
    std::string error;
    if (!engine::OutputFile::Write(path, Json(), error)) {
        engine::Log::Error("The state could not be written to '" + path + "': " + error);
        return false;
    }
    return true;
}

}  // namespace game
