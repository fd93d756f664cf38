#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace engine {

// Parses the options of the game or one of its tools and answers a mistake with one line on
// stderr (exit code 2), with a guess at what was meant; the whole help only for --help.
class CommandLine {
public:
    static constexpr int USAGE_ERROR = 2;

    // None when the run goes on; otherwise the exit code: 0 after --help or --version.
    static std::optional<int> Parse(CLI::App& cli, const std::string& program, int argc, char** argv);
    // Prints "PROGRAM: MESSAGE. See PROGRAM --help." and returns USAGE_ERROR.
    static int Refuse(const std::string& program, const std::string& message);
    // The known name closest to `given` in spelling, when it is close enough to be a slip of the
    // fingers (a letter or two off, or the start of the name); empty otherwise.
    static std::string Closest(std::string_view given, const std::vector<std::string>& known);
    // "unknown WHAT 'GIVEN'", with "; did you mean 'X'?" when one is close.
    static std::string Unknown(const std::string& what, std::string_view given,
                               const std::vector<std::string>& known);

private:
    // The first argument the parser did not take, refused; none when it took them all.
    static std::optional<int> RefuseExtras(const CLI::App& cli, const std::string& program);
};

}  // namespace engine
