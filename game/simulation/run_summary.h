#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/simulation/economy_log.h"

namespace game {

// What a designer asks of a run first, gathered from its rows as they come: when the milestones
// fell, where money and income stood after an hour, a day and a week, what crystals came in and
// where they went, how many ads were watched, how long double income ran, and which purchases
// take longest to pay for themselves.
class RunSummary {
public:
    // The milestones in the order they are told; their names are the summary's keys.
    static constexpr std::array<const char*, 7> MILESTONES = {
        "first drill", "level 5", "level 10", "level 20", "tunnel 5", "tunnel 10", "tunnel 15"};
    // The moments money and income are told at, in hours.
    static constexpr std::array<int64_t, 3> SNAPSHOT_HOURS = {1, 24, 7 * 24};
    static constexpr size_t LONGEST_PAYBACKS = 5;

    struct Payback {
        int64_t minute = 0;
        std::string item;
        BigInteger price;
        // Money per second it added, and the seconds that takes to earn its price.
        double incomeAdded = 0;
        double seconds = 0;
    };

    void Add(const MinuteRecord& row);
    // Which milestones the row shows reached.
    static std::array<bool, MILESTONES.size()> Reached(const MinuteRecord& row);

    // Hours to each milestone, empty where the run never reached it.
    std::array<std::optional<double>, MILESTONES.size()> milestones{};
    // Money and income per second at each snapshot the run lasted to.
    std::array<std::optional<BigInteger>, SNAPSHOT_HOURS.size()> money{};
    std::array<std::optional<double>, SNAPSHOT_HOURS.size()> income{};
    // Crystals the wallet gained (whatever paid them), and those it paid, by what they bought.
    BigInteger crystalsEarned;
    std::array<BigInteger, 5> crystalsSpent{};
    int64_t ads = 0;
    int64_t minutes = 0;
    int64_t doubleIncomeMinutes = 0;
    // The purchases that added income, longest payback first.
    std::vector<Payback> paybacks;

    nlohmann::ordered_json ToJson() const;
    static RunSummary FromJson(const nlohmann::json& json);

private:
    std::optional<BigInteger> _crystals;
};

// The summaries of one profile's runs, one a seed: each figure as the median and the 10th and
// 90th percentiles over the seeds, written for the terminal, as Markdown or as JSON.
class SummaryReport {
public:
    struct Profile {
        std::string name;
        std::vector<uint64_t> seeds;
        std::vector<RunSummary> runs;
    };

    explicit SummaryReport(double hours) : _hours(hours) {}
    void Add(Profile profile) { _profiles.push_back(std::move(profile)); }

    std::string ToMarkdown() const;
    nlohmann::ordered_json ToJson() const;

    // The p-th percentile (0 to 100) of the values, linearly between the nearest two.
    static double Percentile(std::vector<double> values, double p);

private:
    double _hours;
    std::vector<Profile> _profiles;
};

}  // namespace game
