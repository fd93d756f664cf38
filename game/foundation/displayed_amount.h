#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BigInteger;

// How amounts of 1,000 and more are written: the game's letter suffixes (1.2K, 35M, 7aa) or
// scientific notation (1.2e3, 3.5e7, 7e9). The player picks it in the settings.
enum class NumberNotation : int32_t {
    Letters = 0,
    Scientific = 1,
};

// The short text of every amount the game shows: 999, 1.2K, 35M, 7aa. Suffix letters come wrapped
// in the renderer's size tag; the decimal separator is always ".".
class DisplayedAmount {
public:
    static constexpr int lettersSizeInPercent = 90;

    // Below 1,000 the whole number (negative amounts included); above, in letters, the leading
    // group of one to three digits, one more digit after a lone leading digit unless it is 0 (never
    // rounded), and the suffix of the group; in scientific notation the first three digits as
    // d.dd (trailing zeros dropped, never rounded) and the power of ten: 1.23e15. The suffix and
    // the power come in the size tag.
    static std::string Get(const BigInteger& amount);
    static std::string Get(int32_t amount);
    // Two decimals below 1, one below 10, from 10 on the nearest whole number (halves to even).
    static std::string Get(float amount);
    static std::string GetSmallerLetter(std::string_view text);

    // Every amount formatted from now on uses this notation. Texts already on screen are rewritten
    // by their owners, who hear of the change through PlayerSettings::changed.
    static void SetNotation(NumberNotation notation);
    static NumberNotation notation();

    // "K", "M", then "aa" to "zz": entry i stands for 10^(3(i + 1)). Built on first use.
    static const std::vector<std::string>& SuffixList();
    // `value` with exactly `decimals` places: the float's seven significant digits, rounded half
    // away from zero at the last place kept. Non-finite values are logged and shown as 0; negative
    // `decimals` throw std::invalid_argument.
    static std::string WithDecimals(float value, int decimals);
};

}  // namespace game
