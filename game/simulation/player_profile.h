#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/simulation/session_pattern.h"

namespace game {

// What a kind of player does, read from a small JSON file (assets/profiles/NAME.json): when they
// have the game open, how fast they react and swipe, what they buy first, and which of the
// game's offers they take.
struct PlayerProfile {
    // What the player may buy, in the order of `buyOrder`.
    enum class Purchase { Drills, DrillUpgrades, Tunnels, Upgrades, Skills };
    // How a session ends: the game is closed, or sent to the background (and comes back from it).
    enum class Leaving { Close, Background };

    std::string name;
    std::string description;
    SessionPattern sessions;
    Leaving leaves = Leaving::Close;
    // Seconds between two things the player does.
    double reactionSeconds = 2;
    // Seconds an ad takes to watch; the game runs on meanwhile.
    double adSeconds = 30;
    // Sweeps of a finger over a tunnel's blocks, per minute of play.
    double swipesPerMinute = 0;
    // A super block on screen is swept over until it breaks.
    bool chasesSuperBlocks = false;
    std::vector<Purchase> buyOrder;
    // While saving for the first purchase of the order, a later one is bought only if it costs at
    // most this part of the first one's price.
    double sideSpending = 0.25;
    bool buysTunnelsWithCrystals = false;
    bool watchesAds = false;
    // The share of ad requests the network fills: 1 for an ad whenever one is asked for.
    double adFillRate = 1;
    bool takesOfflineIncome = true;
    bool claimsFreeCrystals = true;
    bool takesPowerUps = false;
    // The player's own settings.
    bool batterySaver = false;
    bool reducedMotion = false;

    // Throws std::invalid_argument naming the member that is missing, of the wrong kind, out of
    // range or unknown; `name` is what messages call the profile.
    static PlayerProfile Parse(std::string_view json, const std::string& name);
    // A profile by name, from the profiles folder of the game's data, or from a file when `name`
    // is a path to a .json file. Throws std::invalid_argument when there is none or it is bad.
    static PlayerProfile Load(const std::string& name);
    // The names of the profiles the game ships, in order.
    static std::vector<std::string> Shipped();
};

}  // namespace game
