#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/panel.h"
#include "game/simulation/player_profile.h"

namespace engine {
class Button;
}

namespace game {

class SimulatedGame;

// A player of one profile in front of the game: between frames it looks at the screen as the
// interface shows it and, when its reaction time has passed, does one thing a player would do:
// take what a panel offers, level up, claim, buy what its profile buys first, or sweep a finger
// over the blocks. It presses buttons with the pointer where they are on the screen, so the game
// alone decides what a tap does; a button that is grey or covered takes no press.
class SimulatedPlayer {
public:
    // Money the player took from an offer of offline income, and the absence it was offered for.
    struct OfflineIncomeTaken {
        BigInteger money;
        int64_t awaySeconds = 0;
    };

    SimulatedPlayer(const PlayerProfile& profile, uint64_t seed);

    // The game is on screen again after `awaySeconds` (0 at the first launch).
    void StartSession(double now, int64_t awaySeconds);
    // Called before every frame of a session.
    void BeforeFrame(SimulatedGame& game);
    // The offline income taken since the last call.
    std::vector<OfflineIncomeTaken> TakeOfflineIncome();

private:
    // One thing to buy, and where its button is.
    struct Purchase {
        PlayerProfile::Purchase kind = PlayerProfile::Purchase::Drills;
        CurrencyType currency = CurrencyType::Money;
        BigInteger price;
        int32_t tunnel = 0;
        // Drill upgrades: 0 speed, 1 power; upgrades: the type's value.
        int32_t which = 0;
    };

    // Does at most one thing; returns the seconds until the player looks again.
    double Decide(double now);
    // Whether the screen shows anything this player would tap, from the game's state alone.
    bool SomethingToTap() const;
    // An offer taken by a press counts once the panel is seen closed.
    void ConfirmOfflineIncome();
    double AnswerPanels(const std::optional<Purchase>& plan, double now);
    double Carry(const Purchase& plan, double now);
    std::optional<Purchase> ChoosePurchase() const;
    std::vector<Purchase> Candidates(PlayerProfile::Purchase kind) const;

    // A button where the screen shows it.
    struct ShownButton {
        engine::Button* button = nullptr;
        engine::Vector2 centre;
        bool onScreen = false;
        // Enabled, and a tap at its centre reaches it rather than whatever covers it.
        bool Pressable() const;
    };
    // The shown button with this path (its objects' names from its canvas, as --dump-ui names it).
    static ShownButton FindButton(const std::string& path);
    static ShownButton Shown(engine::Button* button);
    // A button of a panel still sliding in, not yet on the screen: the player waits for it rather
    // than take the other choice.
    static bool Arriving(const std::string& path);
    // A tap on the button, if it is shown and a tap would press it.
    bool Press(const std::string& path);
    bool Press(engine::Button* button);
    bool Press(const ShownButton& button);
    bool PressClose(Panel panel);
    // Counts a press towards the purchase `key` that did not go through; true once it failed so
    // often that the player leaves purchases alone for a while.
    bool GivesUp(const std::string& key, double now);
    // A slow drag of the list that holds `row`, bringing it towards the row when the row lies
    // outside the list's window; false when there is nothing to drag.
    bool DragListTowards(const ShownButton& row);
    // Moves the view one tunnel towards having `tunnel` in its middle; false when it is there
    // already or the view cannot move that way.
    bool ScrollTowards(int32_t tunnel);
    void Tap(engine::Vector2 screenPoint);
    // A finger drawn through `points` (screen pixels), `seconds` from the first to the last.
    void Swipe(std::vector<engine::Vector2> points, double seconds);
    // A sweep over the blocks of a tunnel on screen, or back and forth over a super block.
    bool SweepBlocks();
    void ContinueGesture(double now);
    double Draw();

    PlayerProfile _profile;
    std::mt19937_64 _random;
    double _nextDecision = 0;
    double _nextSweep = 0;
    // The finger on the screen: the points it passes and when, from the press to the release.
    struct Gesture {
        std::vector<engine::Vector2> points;
        double start = -1;
        double seconds = 0;
        bool pressed = false;
    };
    std::optional<Gesture> _gesture;
    int64_t _awaySeconds = 0;
    // The tunnel whose worker panel this player opened.
    int32_t _workerPanelTunnel = 0;
    // A purchase that could not be carried out is left alone for a while.
    std::string _stuckOn;
    int _stuckCount = 0;
    double _stuckUntil = 0;
    std::optional<OfflineIncomeTaken> _pendingOfflineIncome;
    std::vector<OfflineIncomeTaken> _offlineIncome;
};

}  // namespace game
