#pragma once

namespace game {

// The currency of a price, a reward, a pay button or a super block; the values are stored.
enum class CurrencyType { Money = 0, Crystals = 1 };

}  // namespace game
