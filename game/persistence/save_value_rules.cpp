#include "game/persistence/save_value_rules.h"

#include <cmath>

#include "game/persistence/player_rules.h"
#include "game/persistence/save_key_name.h"

namespace game {

std::optional<std::string> SaveValueRules::Problem(std::string_view key, const SaveValue& value) {
    if (key == SaveKeyName::MONEY || key == SaveKeyName::CRYSTALS || key == SaveKeyName::EXPERIENCE) {
        const BigInteger* amount = std::get_if<BigInteger>(&value);
        if (amount && *amount < BigInteger(0)) return "is negative";
    } else if (key == SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE) {
        // The carry of experience keeps whole points out of the fraction.
        const float* fraction = std::get_if<float>(&value);
        if (fraction && !(*fraction >= 0 && *fraction < 1)) return "is not a fraction from 0 up to 1";
    } else if (key == SaveKeyName::LEVEL) {
        const int32_t* level = std::get_if<int32_t>(&value);
        if (level && (*level < 1 || *level > PlayerRules::MAX_LEVEL))
            return "is not a level from 1 to " + std::to_string(PlayerRules::MAX_LEVEL);
    }
    return std::nullopt;
}

}  // namespace game
