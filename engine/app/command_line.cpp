#include "engine/app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// Letters inserted, dropped, changed or swapped with their neighbour, each counting one.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::vector<std::string> OptionNames(const CLI::App& cli) {
    std::vector<std::string> names;
    for (const CLI::Option* option : cli.get_options()) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
    return names;
}

}  // namespace

std::string CommandLine::Closest(std::string_view given, const std::vector<std::string>& known) {
    const size_t letters = given.size() - std::min(given.size(), given.find_first_not_of('-'));
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& name : known) {
        // "--hea" is taken for "--headless", as a shell's completion would.
        const bool prefix = letters >= 3 && name.starts_with(given);
        const size_t distance = prefix ? 1 : EditDistance(given, name);
        if (best.empty() || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    // Two slips in a long name, one in a short one; beyond that the guess would only confuse.
    const size_t allowed = letters > 4 ? 2 : 1;
    return !best.empty() && bestDistance <= allowed ? best : std::string();
}

std::string CommandLine::Unknown(const std::string& what, std::string_view given,
                                 const std::vector<std::string>& known) {
    std::string message = "unknown " + what + " '" + std::string(given) + "'";
    const std::string closest = Closest(given, known);
    if (!closest.empty()) message += "; did you mean '" + closest + "'?";
    return message;
}

int CommandLine::Refuse(const std::string& program, const std::string& message) {
    const bool ended = !message.empty() && (message.back() == '.' || message.back() == '?');
    std::cerr << program << ": " << message << (ended ? "" : ".") << " See " << program << " --help.\n";
    return USAGE_ERROR;
}

std::optional<int> CommandLine::Parse(CLI::App& cli, const std::string& program, int argc, char** argv) {
    // Left-over arguments are looked at here rather than by the parser, to name the first one
    // and guess what was meant.
    cli.allow_extras();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // A mistyped option comes first: "--profile is required" would not help the one who
        // typed "--profiel".
        if (const auto unknown = RefuseExtras(cli, program)) return unknown;
        return Refuse(program, e.what());
    }
    return RefuseExtras(cli, program);
}

std::optional<int> CommandLine::RefuseExtras(const CLI::App& cli, const std::string& program) {
    const std::vector<std::string> extras = cli.remaining();
    if (extras.empty()) return std::nullopt;
    const std::string& first = extras.front();
    if (!first.starts_with("-")) return Refuse(program, "unexpected argument '" + first + "'");
    const std::string name = first.substr(0, first.find('='));
    return Refuse(program, Unknown("option", name, OptionNames(cli)));
}

}  // namespace engine
