#include "game/simulation/simulation.h"

#include <algorithm>

#include "game/simulation/simulated_game.h"
#include "game/simulation/simulated_player.h"

namespace game {

namespace {

constexpr int64_t TICKS = SimulatedGame::TICKS_PER_SECOND;
constexpr int64_t MINUTE_TICKS = 60 * TICKS;
// The player draws from a stream of their own, apart from the game's.
constexpr uint64_t PLAYER_STREAM = 0xD1B54A32D192ED03ull;

// Runs the minutes of a run up to `until` (ticks): the game's time, the log's rows.
class Timeline {
public:
    Timeline(SimulatedGame& game, SimulatedPlayer& player, EconomyLog& log,
             const Simulation::Options& options)
        : _game(game), _player(player), _log(log), _options(options) {}

    // The game is closed or in the background until `until`.
    void AwayUntil(int64_t until) {
        while (_game.ticks() < until) {
            _game.Away(std::min(until, NextMinute()) - _game.ticks());
            if (_game.ticks() % MINUTE_TICKS == 0) EndMinute();
        }
    }

    // The game is on screen until `until`, with the player before it.
    void PlayUntil(int64_t until) {
        while (_game.ticks() < until) {
            _player.BeforeFrame(_game);
            _game.Frame(std::min(until, NextMinute()) - _game.ticks());
            _log.MarkPlaying();
            // The state is observed before the row ends, so that the minute's last state, income
            // and ads belong to it.
            if (_game.ticks() % MINUTE_TICKS == 0) {
                Observe();
                EndMinute();
            }
        }
        // Catches what happened since the last full minute when a session ends between two, before
        // the game is closed or paused.
        Observe();
    }

    void Observe() {
        _log.Observe(EconomyState::Capture());
        for (const SimulatedPlayer::OfflineIncomeTaken& taken : _player.TakeOfflineIncome())
            _log.AddOfflineIncome(taken.money, taken.awaySeconds);
        const int64_t ads = _game.adsWatched();
        _log.AddAds(ads - _adsSeen);
        _adsSeen = ads;
    }
    // A new launch counts its ads from 0.
    void Launched() {
        _adsSeen = 0;
        _log.Launched();
    }

private:
    // Strictly after the current tick, so a step never has length zero: 90 s gives 120 s, and
    // exactly 120 s gives 180 s.
    int64_t NextMinute() const { return (_game.ticks() / MINUTE_TICKS + 1) * MINUTE_TICKS; }
    void EndMinute() {
        // Called on the full minute, so the row is the minute just finished: at 60 s it is row 0.
        _log.EndMinute(_game.ticks() / MINUTE_TICKS - 1);
        if (_options.progress)
            _options.progress(static_cast<double>(_game.ticks()) /
                              static_cast<double>(_options.seconds * TICKS));
    }

    SimulatedGame& _game;
    SimulatedPlayer& _player;
    EconomyLog& _log;
    const Simulation::Options& _options;
    int64_t _adsSeen = 0;
};

}  // namespace

std::chrono::sys_days Simulation::FirstDay() {
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 2};
}

Simulation::Result Simulation::Run(const Options& options) {
    const PlayerProfile& profile = options.profile;
    SimulatedGame::Options gameOptions;
    gameOptions.width = options.width;
    gameOptions.height = options.height;
    gameOptions.seed = options.seed;
    gameOptions.start = FirstDay() + std::chrono::seconds(profile.sessions.firstStartOfDay());
    gameOptions.batterySaver = profile.batterySaver;
    gameOptions.adFillRate = static_cast<float>(profile.adFillRate);
    gameOptions.reducedMotion = profile.reducedMotion;
    SimulatedGame game(gameOptions);
    SimulatedPlayer player(profile, options.seed ^ PLAYER_STREAM);
    EconomyLog log(DateTime::FromTimePoint(gameOptions.start), options.onMinute);
    Result result;
    Timeline timeline(game, player, log, options);

    int64_t lastEnd = 0;
    for (const SessionPattern::Span& session : profile.sessions.Schedule(options.seconds)) {
        timeline.AwayUntil(session.start * TICKS);
        const int64_t away = session.start - lastEnd;
        if (game.paused()) {
            game.Resume();
        } else {
            game.Launch();
            timeline.Launched();
            timeline.Observe();
        }
        player.StartSession(game.seconds(), result.sessions == 0 ? 0 : away);
        ++result.sessions;
        timeline.PlayUntil(session.end * TICKS);
        result.secondsPlayed += session.end - session.start;
        if (profile.leaves == PlayerProfile::Leaving::Close) {
            game.Quit();
        } else {
            game.Pause();
        }
        lastEnd = session.end;
    }
    timeline.AwayUntil(options.seconds * TICKS);
    result.frames = game.frames();
    result.last = log.last();
    return result;
}

}  // namespace game
