#pragma once

#include <string>

namespace game {

// Compact texts of remaining times: 1h5m, 45s, 2.5s.
class DisplayedLeftTime {
public:
    // Days, hours, minutes and (with `withSeconds`) seconds, each left out when 0, of `timeLeft`
    // plus a quarter second, so 9.8 s shows as 10s; "0s" for a second or less.
    static std::string WithoutSquareBracketsAndWithoutZeros(float timeLeft, bool withSeconds);
    // One decimal and "s": 2.5 gives "2.5s", 3 gives "3.0s".
    static std::string WithOneDecimalPlace(float time);
};

}  // namespace game
