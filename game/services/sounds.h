#pragma once

#include <string>
#include <string_view>

#include "game/foundation/currency_type.h"

namespace game {

// The game's sounds, one call per occasion: whoever makes the moment happen calls its sound
// here, once, and the player's settings decide whether and how loud it plays.
class Sounds {
public:
    static constexpr std::string_view MUSIC = "calm_mine";
    static constexpr int TIERS = 8;

    // A unit of work landed on a block of tier 1 to 8 (its maximum units of work, which also
    // picks its look); tiers outside are taken as the nearest.
    static void BlockCracked(int tier);
    // The block broke.
    static void BlockBroken(int tier);
    // The first coin (or crystal) of a payment stream reached the top bar.
    static void PaymentLanded(CurrencyType currencyType);
    // Anything bought: a tunnel, a drill, an upgrade, a skill level.
    static void Purchase();
    static void LevelUp();
    static void SkillFired();
    // A rewarded ad was watched to its end and its reward granted.
    static void AdRewarded();
    // The music loop, for as long as the game runs.
    static void StartMusic();

    static std::string BlockCrackedName(int tier);
    static std::string BlockBrokenName(int tier);
};

}  // namespace game
