#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/time_span.h"

namespace engine {
class Preferences;
}

namespace game {

// A saved value of one of the kinds the save game holds.
using SaveValue =
    std::variant<std::string, int32_t, int64_t, uint64_t, BigInteger, bool, float, TimeSpan, DateTime>;

// Reading a key as another kind than the one it holds: a programming error.
class SaveValueKindError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A stored entry that could not be read, and why.
struct SaveEntryProblem {
    std::string key;
    std::string reason;
};

// The save game's table in memory: one value of one kind per key, the kind being whatever was
// put there last.
class SaveGameData {
public:
    static constexpr std::string_view ENTRY_PREFIX = "savegame ";
    // Far beyond the longest entry play writes (the tunnels of a whole mine are a few kilobytes);
    // a longer one is damaged, and reading it would only hold up the start.
    static constexpr size_t MAX_ENTRY_BYTES = size_t{1} << 20;
    static constexpr std::string_view WRONG_VALUE_TYPE =
        "The value type you're trying to get ({0}) differs from the one stored in the SaveGame ({1}).";

    void Set(std::string_view key, SaveValue value);
    // `defaultValue` when the key holds nothing; throws SaveValueKindError when it holds another
    // kind than T.
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    bool Holds(std::string_view key) const { return dictionary.contains(key); }

    // The name of a preferences entry of the save game.
    static std::string EntryName(std::string_view key);
    // The text a value is stored as, inside the entry's envelope.
    static std::string TextForm(const SaveValue& value);
    // Every known key that the store holds, read as the kind that key has. An entry that cannot
    // be read is left out and described in `problems`.
    static SaveGameData Read(const engine::Preferences& prefs, std::vector<SaveEntryProblem>& problems);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, SaveValue, KeyHash, std::equal_to<>> dictionary;
};

}  // namespace game
