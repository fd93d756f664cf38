#include "engine/app/command_line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CommandLineTest, GuessesOnlyNamesASlipAwayFromTheOneTyped) {
    const std::vector<std::string> options{"--headless", "--help", "--seed", "--set", "--size", "--data-dir"};
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"--hedless", "--headless"},   // a letter dropped
        {"--haedless", "--headless"},  // two letters swapped
        {"--hepl", "--help"},
        {"--hea", "--headless"},  // the start of a name
        {"--datadir", "--data-dir"},
        {"--seeed", "--seed"},
        {"--xyz", ""},  // nothing like it
        {"--s", ""},    // too short to tell --seed, --set and --size apart
        {"--verbose", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLine::Closest(c.given, options), c.expected) << c.given;
    }
}

}  // namespace
}  // namespace engine
