#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"

namespace game {

// What one broken block pays into the wallet: an amount in one currency, and experience.
struct BlockPayout {
    CurrencyType currency = CurrencyType::Money;
    BigInteger amount;
    BigInteger experience;
};

// The payment of a broken block as plain arithmetic, callable without a game scene.
class BlockRules {
public:
    // The multiple of a tunnel's block experience that a super block pays.
    static constexpr int32_t superBlockExperienceMultiplier = 20;

    struct Break {
        bool isSuper = false;
        // What a super block pays besides experience; a normal block always pays money.
        CurrencyType superBlockReward = CurrencyType::Money;
        // A normal block's reward, or the money of a super block.
        BigInteger reward;
        int32_t doubleIncomeMultiplier = 1;
        int32_t moreMoneyMultiplier = 1;
        // The experience of one normal block of the tunnel.
        BigInteger experiencePoints;
        int32_t expEventMultiplier = 1;
        // The crystals of a crystal super block.
        int32_t superBlockCrystals = 0;
    };

    // Money is the reward times double income times the money power-up, unless the block is a
    // crystal super block, which pays its crystals instead; experience is the tunnel's points,
    // twenty times over for a super block, times the experience power-up.
    static BlockPayout Payout(const Break& broken);
};

}  // namespace game
