#include "game/simulation/simulate_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/screen_size_option.h"
#include "engine/core/log.h"
#include "engine/util/output_file.h"
#include "game/foundation/economy.h"
#include "game/simulation/child_processes.h"
#include "game/simulation/economy_plots.h"
#include "game/simulation/event_log.h"
#include "game/simulation/player_profile.h"
#include "game/simulation/run_summary.h"
#include "game/simulation/simulation.h"

namespace game {

namespace {

// A simulated year is the longest run: far beyond any balance question, and still whole minutes.
constexpr double MAX_HOURS = 365 * 24;
// Runs shorter than this show no progress bar.
constexpr double PROGRESS_AFTER_SECONDS = 2;
constexpr int BAR_WIDTH = 30;
// More seeds than this is a mistyped range rather than a question.
constexpr uint64_t MAX_SEEDS = 10000;

using Clock = std::chrono::steady_clock;

// One line on the terminal, redrawn in place while a run goes on, once it has taken a while.
class ProgressBar {
public:
    // The check is on stderr because the bar is drawn there: with stdout sent to a file the bar
    // still shows, and with stderr sent to a file no control characters end up in it.
    explicit ProgressBar(std::string name) : _name(std::move(name)), _shown(isatty(STDERR_FILENO) != 0) {}
    ~ProgressBar() { Clear(); }

    // Wipes the line, so that what follows is written where the bar stood.
    void Clear() {
        // Overwrites with spaces instead of a terminal escape. The 40 columns beyond the name and
        // the bar cover the brackets, the percentage and the seconds left.
        if (_drawn)
            std::cerr << "\r" << std::string(_name.size() + BAR_WIDTH + 40, ' ') << "\r" << std::flush;
        _drawn = false;
    }

    // `done` is the finished share of the run and has to stay within 0 to 1, since the dots of the
    // bar are a string of BAR_WIDTH - filled characters.
    void Update(double done) {
        if (!_shown) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - _begin).count();
        const int percent = static_cast<int>(done * 100);
        // Redraws only when the whole percentage changes, so a run draws about a hundred lines at
        // most, however often it reports.
        if (elapsed < PROGRESS_AFTER_SECONDS || percent == _percent) return;
        _percent = percent;
        _drawn = true;
        const int filled = static_cast<int>(done * BAR_WIDTH);
        // Assumes the rest goes at the average speed so far: 10 s spent on a quarter of the run
        // gives 10 * 0.75 / 0.25 = 30 s left. Zero progress shows 0 instead of dividing by it.
        const double left = done > 0 ? elapsed * (1 - done) / done : 0;
        std::ostringstream line;
        line << "\r" << _name << " [" << std::string(filled, '#') << std::string(BAR_WIDTH - filled, '.')
             << "] " << percent << "%, " << std::lround(left) << " s left ";
        std::cerr << line.str() << std::flush;
    }

private:
    std::string _name;
    bool _shown;
    bool _drawn = false;
    // Matches no real percentage, so the first update past the waiting time is drawn even at 0%.
    int _percent = -1;
    Clock::time_point _begin = Clock::now();
};

// FILE for a single run; FILE with the profile's name before its extension for several.
std::string PathFor(const std::string& path, const std::string& profile, bool several) {
    if (!several) return path;
    const std::filesystem::path p(path);
    // "out/run.csv" with the profile "casual" becomes "out/run-casual.csv".
    return (p.parent_path() / (p.stem().string() + "-" + profile + p.extension().string())).string();
}

// Why a file could not be written at `path`, or empty when it can: found out by opening it as
// the run will, so that a mistyped folder is told before hours of simulation rather than after.
// A file made only to find out is removed again; an existing one is left as it is.
std::string CannotWrite(const std::string& path) {
    if (std::string refused = engine::OutputFile::CannotWrite(path); !refused.empty()) return refused;
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool existed = fd >= 0;
    if (!existed && errno == ENOENT) fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    if (!existed) unlink(path.c_str());
    return {};
}

// The economy of a what-if: a file (the shipped one by default) with changes on top.
Economy LoadEconomy(const std::string& path, const std::vector<std::string>& changes) {
    if (path.empty()) return Economy::Parse(Economy::ShippedText(), "assets/economy.json", changes);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (!file || !(text << file.rdbuf()))
        throw std::invalid_argument("cannot read the economy file '" + path + "'");
    return Economy::Parse(text.str(), path, changes);
}

// "A..B", both ends included.
std::vector<uint64_t> ParseSeeds(const std::string& text) {
    const size_t dots = text.find("..");
    uint64_t first = 0, last = 0;
    const auto number = [](const std::string& part, uint64_t& value) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 19)
            return false;
        value = std::stoull(part);
        return true;
    };
    if (dots == std::string::npos || !number(text.substr(0, dots), first) ||
        !number(text.substr(dots + 2), last))
        throw std::invalid_argument("--seeds takes a range A..B such as 1..50, not '" + text + "'");
    if (last < first) throw std::invalid_argument("--seeds " + text + " runs backwards: it holds no seed");
    if (last - first >= MAX_SEEDS)
        throw std::invalid_argument("--seeds " + text + " holds " + std::to_string(last - first + 1) +
                                    " seeds; at most " + std::to_string(MAX_SEEDS));
    std::vector<uint64_t> seeds;
    for (uint64_t seed = first;; ++seed) {
        seeds.push_back(seed);
        if (seed == last) break;
    }
    return seeds;
}

// Up to nine digits are written out in full. Longer amounts take the mantissa from the fraction of
// the logarithm and the exponent from the digit count: 12345678901 has 11 digits and a logarithm
// near 10.09, which gives "1.23e10".
std::string Amount(const BigInteger& amount) {
    const std::string digits = amount.ToString();
    if (digits.size() <= 9) return digits;
    std::ostringstream text;
    text.precision(3);
    text << std::pow(10.0, EconomyPlots::Log10(amount) - std::floor(EconomyPlots::Log10(amount))) << "e"
         << digits.size() - 1;
    return text.str();
}

}  // namespace

int SimulateCommand::Run(int argc, char** argv) {
    CLI::App cli{
        "Plays whole games of a player profile headless, on simulated time, with the game's own rules: "
        "sessions frame by frame, the time between them in one step through the offline income. Writes a "
        "row per simulated minute as CSV and draws the runs side by side.",
        "stratum simulate"};
    std::vector<std::string> profiles;
    double hours = 0;
    uint64_t seed = 1;
    std::string csvPath;
    std::string plotPath;
    std::string sessions;
    std::string size = "540x960";
    std::string seedRange;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string summaryPath;
    std::string economyPath;
    std::vector<std::string> economyChanges;
    std::vector<std::string> compared;
    std::string eventsPath;
    cli.add_option("--profile", profiles,
                   "Player profile: idle, casual, eager, or a .json file; several separated by commas")
        ->required()
        ->delimiter(',');
    cli.add_option("--hours", hours, "Simulated hours from the first launch")
        ->required()
        // A range lets "nan" through: it compares as neither below nor above.
        ->check(CLI::Validator(
            [](std::string& value) {
                return std::isnan(std::strtod(value.c_str(), nullptr))
                           ? "expected a number of hours, got " + value
                           : std::string();
            },
            ""))
        ->check(CLI::Range(1.0 / 60, MAX_HOURS));
    cli.add_option("--seed", seed,
                   "Seeds every random draw of the game and the player; the same seed "
                   "gives the same run")
        ->capture_default_str();
    cli.add_option("--seeds", seedRange,
                   "Plays every seed of a range such as 1..50 (at most 10000) and summarises them: the "
                   "median and the 10th and 90th percentiles of each figure; takes no --csv or --plot");
    cli.add_option("--jobs", jobs, "Runs of --seeds played at once, each in a process of its own")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    cli.add_option("--summary", summaryPath,
                   "Writes the summary printed at the end to FILE.md (Markdown) or FILE.json as well");
    cli.add_option("--economy", economyPath,
                   "Plays the economy's numbers from FILE, a changed copy of assets/economy.json, instead of "
                   "the shipped ones");
    cli.add_option("--set-economy", economyChanges,
                   "Changes one of the economy's numbers, NAME=VALUE with NAME its path in the file: "
                   "tunnels.secondTunnelPrice=50, upgrades.BetterBlocks.gain=0.3; may be given again")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option(
           "--compare", compared,
           "Plays each profile with the economy of A.json, then of B.json (what-if against baseline), "
           "and draws the two runs over each other")
        ->expected(2);
    cli.add_option("--csv", csvPath,
                   "CSV of every simulated minute; with several profiles, FILE-NAME.csv for each, and "
                   "'-' writes a single run to the terminal");
    cli.add_option(
        "--events", eventsPath,
        "JSON lines of every purchase, reward, level, ad, claim, boost and absence, with its time, "
        "price or amount and the wallet after it, named as in analytics.jsonl; with several "
        "profiles, FILE-NAME.jsonl for each");
    cli.add_option("--plot", plotPath,
                   "PNG of money, income, level and time to each tunnel, runs side by side");
    cli.add_option("--sessions", sessions,
                   "When the game is open each day, replacing the profiles' own: HH:MM+LENGTH,... such as "
                   "08:00+5m,20:00+1h30m (UTC)");
    cli.add_option("--size", size, "Screen size in pixels, WxH; sets how many tunnels fit on screen")
        ->capture_default_str()
        ->check(engine::ScreenSizeOption::Validator());
    cli.set_version_flag("--version", "stratum " STRATUM_VERSION);
    if (const auto exitCode = engine::CommandLine::Parse(cli, "stratum simulate", argc, argv))
        return *exitCode;

    std::vector<PlayerProfile> loaded;
    try {
        std::optional<SessionPattern> pattern;
        if (!sessions.empty()) pattern = SessionPattern::Parse(sessions);
        for (const std::string& name : profiles) {
            loaded.push_back(PlayerProfile::Load(name));
            if (pattern) loaded.back().sessions = *pattern;
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "stratum simulate: " << e.what() << "\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    if (csvPath == "-" && loaded.size() > 1) {
        std::cerr << "stratum simulate: --csv - takes a single profile\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    if (!compared.empty() &&
        (!economyPath.empty() || !economyChanges.empty() || !csvPath.empty() || cli.count("--seeds") > 0)) {
        std::cerr << "stratum simulate: --compare plays its two economies; it takes no --economy, "
                     "--set-economy, --csv or --seeds\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    // The economies played, each with what the figure and the summary call it.
    std::vector<std::pair<Economy, std::string>> economies;
    try {
        if (!compared.empty()) {
            for (const std::string& path : compared) economies.emplace_back(LoadEconomy(path, {}), path);
        } else {
            std::string name = economyPath.empty() ? "assets/economy.json" : economyPath;
            for (const std::string& change : economyChanges) name += " " + change;
            economies.emplace_back(LoadEconomy(economyPath, economyChanges), name);
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "stratum simulate: " << e.what() << "\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    Economy::Use(economies.front().first);
    std::vector<uint64_t> seeds{seed};
    try {
        if (!seedRange.empty() || cli.count("--seeds") > 0) seeds = ParseSeeds(seedRange);
    } catch (const std::invalid_argument& e) {
        std::cerr << "stratum simulate: " << e.what() << "\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    const bool manySeeds = cli.count("--seeds") > 0;
    if (manySeeds &&
        (!csvPath.empty() || !plotPath.empty() || !eventsPath.empty() || cli.count("--seed") > 0)) {
        std::cerr << "stratum simulate: --seeds summarises its runs only; --seed, --csv, --events and --plot "
                     "are for one run\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    const bool summaryAsJson = summaryPath.ends_with(".json");
    if (!summaryPath.empty() && !summaryAsJson && !summaryPath.ends_with(".md")) {
        std::cerr << "stratum simulate: --summary writes FILE.md or FILE.json, not '" << summaryPath << "'\n";
        return engine::CommandLine::USAGE_ERROR;
    }
    std::vector<std::string> outputs;
    if (!csvPath.empty() && csvPath != "-") {
        for (const PlayerProfile& profile : loaded)
            outputs.push_back(PathFor(csvPath, profile.name, loaded.size() > 1));
    }
    if (!eventsPath.empty()) {
        for (const PlayerProfile& profile : loaded)
            outputs.push_back(PathFor(eventsPath, profile.name, loaded.size() > 1));
    }
    if (!plotPath.empty()) outputs.push_back(plotPath);
    if (!summaryPath.empty()) outputs.push_back(summaryPath);
    for (const std::string& path : outputs) {
        if (const std::string error = CannotWrite(path); !error.empty()) {
            std::cerr << "stratum simulate: cannot write '" << path << "': " << error << "\n";
            return 1;
        }
    }
    const auto [width, height] = engine::ScreenSizeOption::Parse(size);
    // The game's information lines would drown the summary; warnings and errors still show.
    engine::Log::SetTerminalLevel(engine::LogLevel::Warning);

    SummaryReport report(hours);
    Simulation::Options base;
    base.seconds = std::llround(hours * 60) * 60;
    base.width = width;
    base.height = height;
    int exitCode = 0;
    if (manySeeds) {
        for (const PlayerProfile& profile : loaded) {
            Simulation::Options options = base;
            options.profile = profile;
            const bool shown = isatty(STDERR_FILENO) != 0;
            std::vector<std::string> failures;
            const auto begin = Clock::now();
            const std::vector<std::optional<std::string>> outputs = ChildProcesses::Run(
                seeds.size(), jobs,
                [&](size_t index) {
                    options.seed = seeds[index];
                    RunSummary summary;
                    options.onMinute = [&summary](const MinuteRecord& row) { summary.Add(row); };
                    Simulation::Run(options);
                    return summary.ToJson().dump();
                },
                [&](size_t done) {
                    if (shown)
                        std::cerr << "\r" << profile.name << ": " << done << " of " << seeds.size()
                                  << " seeds " << std::flush;
                },
                failures);
            if (shown) std::cerr << "\r" << std::string(profile.name.size() + 40, ' ') << "\r";
            SummaryReport::Profile runs{profile.name, {}, {}};
            for (size_t i = 0; i < seeds.size(); ++i) {
                if (!outputs[i]) continue;
                runs.seeds.push_back(seeds[i]);
                runs.runs.push_back(RunSummary::FromJson(nlohmann::json::parse(*outputs[i])));
            }
            const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
            std::ostringstream line;
            line.precision(3);
            line << profile.name << ": " << hours << " h, " << runs.runs.size() << " of " << seeds.size()
                 << " seeds in " << wall << " s of wall time on " << std::min<size_t>(jobs, seeds.size())
                 << " processes";
            std::cout << line.str() << std::endl;
            for (const std::string& failure : failures) std::cerr << "stratum simulate: " << failure << "\n";
            if (!failures.empty()) exitCode = 1;
            if (!runs.runs.empty()) report.Add(std::move(runs));
        }
    } else {
        // Rows go to their CSV as they come, into the charts' series and into the summary, so that
        // nothing of a run is kept whole however long it is. A comparison plays each profile once
        // with each economy.
        std::vector<std::vector<EconomyPlots::Series>> series(
            loaded.size(), std::vector<EconomyPlots::Series>(economies.size()));
        for (size_t run = 0; run < loaded.size(); ++run) {
            for (size_t economy = 0; economy < economies.size(); ++economy) {
                Economy::Use(economies[economy].first);
                const PlayerProfile& profile = loaded[run];
                const std::string name =
                    profile.name + (compared.empty() ? "" : " (" + economies[economy].second + ")");
                std::ofstream file;
                const std::string path = PathFor(csvPath, profile.name, loaded.size() > 1);
                std::ostream* csv = nullptr;
                if (csvPath == "-") {
                    csv = &std::cout;
                } else if (!csvPath.empty()) {
                    file.open(path, std::ios::binary);
                    csv = &file;
                }
                if (csv) *csv << EconomyLog::CSV_HEADER << "\n";
                const std::string eventsFile = PathFor(eventsPath, profile.name, loaded.size() > 1);
                std::ofstream eventsOut;
                std::optional<EventLog> events;
                if (!eventsPath.empty()) {
                    eventsOut.open(eventsFile, std::ios::binary);
                    events.emplace(eventsOut);
                }
                Simulation::Options options = base;
                options.profile = profile;
                options.seed = seed;
                ProgressBar bar(name);
                options.progress = [&bar](double done) { bar.Update(done); };
                EconomyPlots::Series* plotted = plotPath.empty() ? nullptr : &series[run][economy];
                RunSummary summary;
                options.onMinute = [csv, plotted, &summary, &events](const MinuteRecord& row) {
                    if (csv) *csv << EconomyLog::CsvLine(row) << "\n";
                    if (events) events->EndMinute(row);
                    if (plotted) plotted->Add(row);
                    summary.Add(row);
                };
                const auto begin = Clock::now();
                const Simulation::Result result = Simulation::Run(options);
                const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
                bar.Clear();
                const MinuteRecord& last = result.last;
                std::ostringstream line;
                line.precision(3);
                line << name << ": " << hours << " h (" << result.sessions << " sessions, "
                     << std::lround(static_cast<double>(result.secondsPlayed) / 60) << " min played, "
                     << result.frames << " frames) in " << wall << " s of wall time, "
                     << std::lround(static_cast<double>(options.seconds) / std::max(wall, 1e-6))
                     << "x real time; money " << Amount(last.money) << ", crystals "
                     << last.crystals.ToString() << ", level " << last.level << ", tunnels " << last.tunnels
                     << ", drills " << last.drills << ", income " << last.incomePerSecond << "/s";
                (csvPath == "-" ? std::cerr : std::cout) << line.str() << std::endl;
                if (file.is_open() && !file.flush()) {
                    std::cerr << "stratum simulate: cannot write '" << path << "'\n";
                    exitCode = 1;
                }
                events.reset();
                if (eventsOut.is_open() && !eventsOut.flush()) {
                    std::cerr << "stratum simulate: cannot write '" << eventsFile << "'\n";
                    exitCode = 1;
                }
                report.Add({name, {seed}, {std::move(summary)}});
            }
        }
        if (!plotPath.empty()) {
            std::vector<EconomyPlots::Run> runs;
            for (size_t i = 0; i < loaded.size(); ++i) {
                runs.push_back(
                    {loaded[i].name, &series[i].front(), compared.empty() ? nullptr : &series[i].back()});
            }
            EconomyPlots::Caption caption;
            caption.text =
                "seed " + std::to_string(seed) + ", stratum " STRATUM_VERSION ", economy " +
                (compared.empty() ? economies.front().second
                                  : economies.front().second + " against " + economies.back().second);
            caption.seriesLabel = economies.front().second;
            caption.comparedLabel = economies.back().second;
            std::string error;
            if (!EconomyPlots::Draw(runs, caption, plotPath, error)) {
                std::cerr << "stratum simulate: " << error << "\n";
                exitCode = 1;
            }
        }
    }
    // With the CSV on the terminal, the summary goes beside it rather than into it.
    const std::string markdown = report.ToMarkdown();
    (csvPath == "-" ? std::cerr : std::cout) << "\n" << markdown << std::flush;
    if (!summaryPath.empty()) {
        std::ofstream file(summaryPath, std::ios::binary);
        if (!(file << (summaryAsJson ? report.ToJson().dump(2) + "\n" : markdown)) || !file.flush()) {
            std::cerr << "stratum simulate: cannot write '" << summaryPath << "'\n";
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace game
