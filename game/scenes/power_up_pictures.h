#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace game {

// The picture of a power-up kind, named after the kind in snake case: MoreMoney is
// power_ups/more_money. The mine's bar and the power-up panel show the same pictures.
inline std::string PowerUpPictureName(std::string_view kind) {
    std::string name = "power_ups/";
    for (size_t i = 0; i < kind.size(); ++i) {
        const auto c = static_cast<unsigned char>(kind[i]);
        if (std::isupper(c) && i > 0) name += '_';
        name += static_cast<char>(std::tolower(c));
    }
    return name;
}

}  // namespace game
