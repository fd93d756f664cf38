#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// The saved game as one file a player can carry to another device: every key of the save in its
// plain form (amounts as decimal texts, dates in the ISO form, records as JSON objects), the
// format's version and a SHA-256 checksum of the game's members:
//
//     {"format": "stratum-save", "version": 1, "game": {"money": "1250", ..., "savedAt": "..."},
//      "sha256": "<64 hex digits of the compact JSON text of "game">"}
//
// Importing checks everything before anything is written, so a refused file changes nothing.
class SaveTransfer {
public:
    static constexpr std::string_view FORMAT = "stratum-save";
    static constexpr int VERSION = 1;

    // The export file's text of what `store` holds; nullopt with the reason in `error` when it
    // holds no saved game or a part of it cannot be read.
    static std::optional<std::string> Export(const engine::Preferences& store, std::string& error);
    // The store's entries (entry name to stored value) that the file's text stands for; nullopt
    // with the reason in `error` when the file is not a save of this version, its checksum does
    // not match, a key is missing or a value cannot be right.
    static std::optional<std::map<std::string, std::string>> Import(std::string_view text,
                                                                    std::string& error);
};

}  // namespace game
