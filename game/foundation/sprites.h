#pragma once

#include <string>

namespace game {

// Inline-picture tags of the rich-text renderer, put beside amounts.
struct Sprites {
    static inline const std::string moneySprite = "<sprite name=\"Money\">";
    static inline const std::string crystalsSprite = "<sprite name=\"Crystals\">";
    static inline const std::string advertisementSprite = "<sprite name=\"Advertisement\">";
};

}  // namespace game
