#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/simulator.h"
#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/app/data_folder.h"
#include "engine/app/screen_size_option.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/prefs/json_file_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/util/output_file.h"
#include "game/foundation/random_functions.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/save_files.h"
#include "game/persistence/state_dump.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scenes.h"
#include "game/services/events_manager.h"
#include "game/services/json_lines_analytics_client.h"

namespace {

// In seconds, 3,155,760,000. As nanoseconds that is about 3.2e18, under the 9.2e18 a signed 64-bit
// count can hold, so the conversion for Clock::SetOffset cannot overflow.
constexpr double MAX_UTC_OFFSET = 100 * 365.25 * 24 * 3600;
// The longest run that --run-for and --crash-after take: a year, far beyond any test.
constexpr double MAX_RUN_SECONDS = 365 * 24 * 3600;

// A number written in decimal, as a person types it: no blanks, no hexadecimal, no "inf" or "nan".
std::optional<double> Decimal(const std::string& text) {
    static const std::regex DECIMAL("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    if (!std::regex_match(text, DECIMAL)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

// Seconds from 0 to MAX_RUN_SECONDS; "nan" and "inf" would never end the run.
CLI::Validator RunSeconds() {
    return CLI::Validator(
        [](std::string& value) {
            const std::optional<double> seconds = Decimal(value);
            return seconds && *seconds >= 0 && *seconds <= MAX_RUN_SECONDS
                       ? std::string()
                       : std::string("expected seconds from 0 to 31536000 (a year), got " + value);
        },
        "S");
}

// About a century either way, which any clock reading can take.
CLI::Validator OffsetSeconds() {
    return CLI::Validator(
        [](std::string& value) {
            const std::optional<double> seconds = Decimal(value);
            return seconds && std::abs(*seconds) <= MAX_UTC_OFFSET
                       ? std::string()
                       : std::string("expected seconds within a century (decimal, such as -3600), got '" +
                                     value + "'");
        },
        "S");
}

// Decimal digits of a 64-bit seed; nothing else reads as the same seed on every machine.
CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& value) {
            static const std::regex DIGITS("[0-9]{1,20}");
            const bool digits = std::regex_match(value, DIGITS);
            return digits && (value.size() < 20 || value <= "18446744073709551615")
                       ? std::string()
                       : std::string("expected a whole number from 0 to 18446744073709551615, got '" + value +
                                     "'");
        },
        "");
}

// The player's folder of the first builds, named after the game twice; a game found there is
// moved to the desktop's usual place once.
std::filesystem::path OldDataDir() {
    return engine::DataFolder::UserDataHome() / "Stratum" / "Stratum";
}

// The folder must exist (or be made) and take files, or nothing the player does could be kept.
bool PrepareDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    // The error_code form reports a failure without throwing. A folder that already exists is no
    // error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "not a directory";
        return false;
    }
    // Really creating a file also catches what a look at permissions can miss, such as a read-only
    // file system. Only opening the file decides; a failure to remove it afterwards is ignored.
    const auto probe = std::filesystem::path(dir) / ".stratum-write-test";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) {
        error = "not writable";
        return false;
    }
    std::fclose(file);
    std::filesystem::remove(probe, ec);
    return true;
}

// Two copies of the game writing one store would mix two games into one save; the second copy
// is turned away while the first holds this lock, which ends with its process however it ends.
// A lock that cannot be taken for another reason (the lock file is a folder, or belongs to
// another user) is reported as what it is.
bool LockDataDir(const std::string& dir, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(dir) / "stratum.lock";
    // O_CLOEXEC keeps the descriptor out of any program started with exec, which could otherwise
    // hold the lock after the game has ended. The file's mere presence means nothing, so one left
    // by an earlier run does no harm.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    // On success fd is left open on purpose: closing it would release the lock. LOCK_NB makes a
    // held lock fail at once with EWOULDBLOCK instead of waiting for the other copy to end.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    error = errno == EWOULDBLOCK ? "another copy of the game is already playing from '" + dir + "'"
                                 : "cannot lock '" + path.string() + "': " + std::strerror(errno);
    close(fd);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The economy simulator is a tool of its own, with its own options.
    if (argc > 1 && std::string(argv[1]) == "simulate") return app::RunSimulator(argc - 1, argv + 1);

    // Before the player's store is opened, so that no signal can end the process half-way.
    engine::Application::InstallSignalHandlers();

    CLI::App cli{"Stratum: an idle mining game. With no option it plays."};
    cli.footer("stratum simulate --help: the economy simulator, whole games played headless.");
    cli.set_version_flag("--version", "stratum " STRATUM_VERSION);

    engine::AppConfig config;
    bool headless = false;
    bool fast = false;
    std::string dataDir;
    std::string size;
    double runFor = -1;
    double crashAfter = -1;
    std::string scriptPath;
    std::string dumpStatePath;
    std::string exportPath;
    std::string importPath;
    uint64_t seed = 0;
    double utcOffset = 0;
    std::vector<std::string> settings;
    bool verbose = false;

    cli.add_flag("--headless", headless, "No window (offscreen driver); virtual clocks");
    cli.add_flag("--fast", fast, "With --headless: frames as fast as possible, 1/60 s of virtual time each");
    cli.add_option("--data-dir", dataDir,
                   "Where the saved game, the settings and the log live; default: " +
                       (engine::DataFolder::UserDataHome() / "stratum").string() +
                       " (the stratum folder of $XDG_DATA_HOME, or of ~/.local/share)");
    cli.add_option("--size", size, "Window (or offscreen screen) size in pixels, WxH")
        ->check(engine::ScreenSizeOption::Validator());
    cli.add_option("--run-for", runFor, "Quit normally after S seconds (virtual in headless runs)")
        ->check(RunSeconds());
    cli.add_option("--crash-after", crashAfter,
                   "End the process abruptly after S seconds, running no quit handler")
        ->check(RunSeconds());
    cli.add_option("--script", scriptPath,
                   "Timed input, one event a line: at T tap X Y, at T swipe X1 Y1 X2 Y2 D, at T press PATH, "
                   "at T pause, at T resume, at T quit")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", config.screenshotPath, "PNG of the last frame before exit");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seeds every random draw, for repeatable runs")->check(Seed());
    cli.add_option("--utc-offset", utcOffset, "Shifts the wall clock by S seconds (time away)")
        ->check(OffsetSeconds());
    cli.add_option("--dump-state", dumpStatePath, "JSON of the player's state at exit");
    auto* exportOption = cli.add_option("--export-save", exportPath,
                                        "Writes the saved game to FILE, checked, to carry to another device; "
                                        "then exits");
    cli.add_option("--import-save", importPath,
                   "Replaces the saved game with the one exported to FILE (the replaced one is kept in "
                   "backups/); a file that does not check out changes nothing. Then exits")
        ->check(CLI::ExistingFile)
        ->excludes(exportOption);
    cli.add_option("--dump-ui", config.uiDumpPath,
                   "JSON of the interface shown at exit: each button and text with its path, "
                   "rectangle in screen fractions, text and whether it can be pressed, and each "
                   "picture drawn");
    cli.add_option("--set", settings, "Scene settings such as the test panel's switches, NAME=VALUE")
        ->check(CLI::Validator(
            [](std::string& value) {
                return value.find('=') > 0 && value.find('=') != std::string::npos
                           ? std::string()
                           : std::string("expected NAME=VALUE");
            },
            "NAME=VALUE"));
    cli.add_flag("--verbose", verbose,
                 "Information lines on the terminal too (they always go to the log file)");

    if (const auto exitCode = engine::CommandLine::Parse(cli, "stratum", argc, argv)) return *exitCode;
    if (fast && !headless) return engine::CommandLine::Refuse("stratum", "--fast goes with --headless");
    if (exportOption->count() > 0 && exportPath.empty())
        return engine::CommandLine::Refuse("stratum",
                                           "--export-save: expected the name of the file to write");
    // Told before the run rather than after it: each file asked for is a new name or a regular file.
    for (const std::string* output :
         {&dumpStatePath, &config.uiDumpPath, &config.screenshotPath, &exportPath}) {
        if (output->empty()) continue;
        if (const std::string refused = engine::OutputFile::CannotWrite(*output); !refused.empty()) {
            std::cerr << "stratum: cannot write '" << *output << "': " << refused << "\n";
            return 1;
        }
    }
    for (const std::string& setting : settings) {
        const std::string name = setting.substr(0, setting.find('='));
        const std::vector<std::string>& known = game::SceneSettings::Names();
        const std::vector<std::string>& switches = game::SceneSettings::Switches();
        if (std::find(switches.begin(), switches.end(), name) != switches.end() &&
            !engine::Settings::ReadBool(setting.substr(name.size() + 1))) {
            return engine::CommandLine::Refuse("stratum", "--set " + name +
                                                              ": expected true or false (or on, off, "
                                                              "yes, no, 1, 0), got '" +
                                                              setting.substr(name.size() + 1) + "'");
        }
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string names;
        for (const std::string& each : known) names += (names.empty() ? "" : ", ") + each;
        const std::string unknown = engine::CommandLine::Unknown("setting", name, known);
        return engine::CommandLine::Refuse(
            "stratum",
            "--set: " + unknown + (unknown.ends_with('?') ? " " : ". ") + "The settings are " + names);
    }
    // Warnings and errors are for the player's terminal; the rest is in stratum.log.
    if (!verbose) engine::Log::SetTerminalLevel(engine::LogLevel::Warning);
    config.headless = headless;
    config.iconPath = engine::Paths::Data("icon.png");
    config.fast = fast;
    if (!size.empty()) std::tie(config.width, config.height) = engine::ScreenSizeOption::Parse(size);
    config.scriptPath = scriptPath;
    if (runFor >= 0) config.runFor = runFor;
    if (crashAfter >= 0) config.crashAfter = crashAfter;

    engine::DataFolder::Choice chosen;
    if (dataDir.empty()) {
        chosen = engine::DataFolder::Choose("stratum", OldDataDir());
        dataDir = chosen.folder.string();
    }
    std::string error;
    if (!PrepareDataDir(dataDir, error)) {
        std::cerr << "stratum: cannot use the data directory '" << dataDir << "': " << error << "\n";
        return 1;
    }
    if (!LockDataDir(dataDir, error)) {
        std::cerr << "stratum: " << error << "\n";
        return 1;
    }
    engine::Settings::SetDataDir(dataDir);
    if (!engine::Log::WriteToFile((std::filesystem::path(dataDir) / "stratum.log").string())) {
        std::cerr << "stratum: cannot write the log in '" << dataDir << "'\n";
    }
    engine::Log::Info("stratum " STRATUM_VERSION ", game data from " + engine::Paths::DataDir());
    if (!chosen.note.empty())
        engine::Log::Write(chosen.warning ? engine::LogLevel::Warning : engine::LogLevel::Info, chosen.note);
    for (const std::string& setting : settings) {
        const size_t eq = setting.find('=');
        engine::Settings::Set(setting.substr(0, eq), setting.substr(eq + 1));
    }
    if (*seedOption) game::RandomFunctions::Seed(seed);
    engine::Clock::SetOffset(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(utcOffset)));

    if (exportOption->count() > 0 || !importPath.empty()) {
        const bool exporting = exportOption->count() > 0;
        const game::SaveFiles::Outcome outcome = exporting ? game::SaveFiles::Export(dataDir, exportPath)
                                                           : game::SaveFiles::Import(dataDir, importPath);
        if (outcome.done) {
            std::cout << "stratum: " << outcome.message << "\n";
            return 0;
        }
        std::cerr << "stratum: cannot " << (exporting ? "export to '" + exportPath : "import '" + importPath)
                  << "': " << outcome.message << (exporting ? "" : "; the saved game was not changed")
                  << "\n";
        return 1;
    }

    std::unique_ptr<engine::SqlitePreferences> store = game::SaveFiles::OpenForPlay(dataDir);
    // A fast headless run keeps no frame rate and its seconds are virtual: its timed commits are
    // written at once, so that they keep pace with its clock.
    if (config.headless && config.fast) store->WriteInBackground(false);
    engine::PreferencesStore::Install(std::move(store));
    game::PlayerSettings::Install(std::make_unique<engine::JsonFilePreferences>(
        std::filesystem::path(dataDir) / game::PlayerSettings::FILE_NAME));
    // Started by the splash scene, as the phone builds start their service.
    game::EventsManager::Install(std::make_unique<game::JsonLinesAnalyticsClient>(dataDir));
    // After the components' quit hooks, so the dump shows what the last commit stored.
    // A tool that asked for the state and got none must hear of it through the exit code.
    bool dumped = true;
    if (!dumpStatePath.empty()) {
        engine::Application::AddQuitHandler(
            [&dumped, dumpStatePath] { dumped = game::StateDump::WriteTo(dumpStatePath); });
    }

    game::Scenes::Register();
    const int exitCode = engine::Application::Run(config);
    engine::PreferencesStore::Install(nullptr);
    game::PlayerSettings::Install(nullptr);
    game::EventsManager::Install(nullptr);
    return exitCode == 0 && !dumped ? 1 : exitCode;
}
