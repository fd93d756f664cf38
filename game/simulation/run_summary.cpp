#include "game/simulation/run_summary.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/mine/income.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 5> PURCHASE_KINDS = {"drills", "drillUpgrades", "tunnels", "upgrades",
                                                       "skills"};
constexpr std::array<const char*, 3> SNAPSHOT_NAMES = {"1 h", "24 h", "7 d"};
static_assert(SNAPSHOT_NAMES.size() == RunSummary::SNAPSHOT_HOURS.size());

double ToDouble(const BigInteger& amount) {
    return std::strtod(amount.ToString().c_str(), nullptr);
}

// A figure to three significant digits, the way the summary writes every number.
std::string Figure(double value) {
    std::ostringstream text;
    text.precision(3);
    text << value;
    return text.str();
}

std::string Hours(double hours) {
    if (hours < 1) return Figure(hours * 60) + " min";
    if (hours < 48) return Figure(hours) + " h";
    return Figure(hours / 24) + " d";
}

// The median, and the 10th to the 90th percentile beside it when the seeds differ.
template <class Format>
std::string Spread(const std::vector<double>& values, Format format) {
    const double median = SummaryReport::Percentile(values, 50);
    const double low = SummaryReport::Percentile(values, 10), high = SummaryReport::Percentile(values, 90);
    if (low == high) return format(median);
    return format(median) + " (" + format(low) + " – " + format(high) + ")";
}

Json Percentiles(const std::vector<double>& values) {
    Json json;
    json["p10"] = SummaryReport::Percentile(values, 10);
    json["median"] = SummaryReport::Percentile(values, 50);
    json["p90"] = SummaryReport::Percentile(values, 90);
    return json;
}

}  // namespace

std::array<bool, RunSummary::MILESTONES.size()> RunSummary::Reached(const MinuteRecord& row) {
    return {row.drills >= 1,  row.level >= 5,    row.level >= 10,  row.level >= 20,
            row.tunnels >= 5, row.tunnels >= 10, row.tunnels >= 15};
}

void RunSummary::Add(const MinuteRecord& row) {
    const double hour = static_cast<double>(row.minute + 1) / 60;
    const auto reached = Reached(row);
    for (size_t i = 0; i < milestones.size(); ++i) {
        if (reached[i] && !milestones[i]) milestones[i] = hour;
    }
    for (size_t i = 0; i < SNAPSHOT_HOURS.size(); ++i) {
        if (row.minute + 1 == SNAPSHOT_HOURS[i] * 60) {
            money[i] = row.money;
            income[i] = row.incomePerSecondValue;
        }
    }
    // The first row's crystals were there from the start (what a new game gives counts as earned).
    const BigInteger before = _crystals.value_or(BigInteger());
    const BigInteger gained = row.crystals + row.spentCrystals - before;
    if (gained > BigInteger()) crystalsEarned = crystalsEarned + gained;
    _crystals = row.crystals;
    for (const Purchase& purchase : row.purchases) {
        const auto kind = static_cast<size_t>(purchase.kind);
        if (purchase.currency == CurrencyType::Crystals)
            crystalsSpent[kind] = crystalsSpent[kind] + purchase.price;
        if (!(purchase.incomeAdded > BigInteger())) continue;
        Payback payback;
        payback.minute = row.minute;
        payback.item = purchase.item;
        payback.price = purchase.price;
        payback.incomeAdded = ToDouble(purchase.incomeAdded) / Income::MEASURING_SECONDS;
        payback.seconds = ToDouble(purchase.price) / payback.incomeAdded;
        const auto at = std::find_if(paybacks.begin(), paybacks.end(),
                                     [&](const Payback& other) { return other.seconds < payback.seconds; });
        paybacks.insert(at, std::move(payback));
        if (paybacks.size() > LONGEST_PAYBACKS) paybacks.pop_back();
    }
    ads += row.ads;
    ++minutes;
    if (row.doubleIncomeSeconds > 0) ++doubleIncomeMinutes;
}

nlohmann::ordered_json RunSummary::ToJson() const {
    Json json;
    for (size_t i = 0; i < MILESTONES.size(); ++i)
        json["milestones"][MILESTONES[i]] = milestones[i] ? Json(*milestones[i]) : Json(nullptr);
    for (size_t i = 0; i < SNAPSHOT_NAMES.size(); ++i) {
        if (!money[i]) continue;
        json["at"][SNAPSHOT_NAMES[i]]["money"] = money[i]->ToString();
        json["at"][SNAPSHOT_NAMES[i]]["income_per_second"] = *income[i];
    }
    json["crystals_earned"] = crystalsEarned.ToString();
    for (size_t kind = 0; kind < PURCHASE_KINDS.size(); ++kind)
        json["crystals_spent"][PURCHASE_KINDS[kind]] = crystalsSpent[kind].ToString();
    json["ads"] = ads;
    json["minutes"] = minutes;
    json["double_income_minutes"] = doubleIncomeMinutes;
    json["longest_paybacks"] = Json::array();
    for (const Payback& payback : paybacks) {
        json["longest_paybacks"].push_back({{"minute", payback.minute},
                                            {"item", payback.item},
                                            {"price", payback.price.ToString()},
                                            {"income_added_per_second", payback.incomeAdded},
                                            {"payback_s", payback.seconds}});
    }
    return json;
}

RunSummary RunSummary::FromJson(const nlohmann::json& json) {
    RunSummary summary;
    for (size_t i = 0; i < MILESTONES.size(); ++i) {
        const auto& value = json.at("milestones").at(MILESTONES[i]);
        if (!value.is_null()) summary.milestones[i] = value.get<double>();
    }
    for (size_t i = 0; i < SNAPSHOT_NAMES.size(); ++i) {
        if (!json.contains("at") || !json["at"].contains(SNAPSHOT_NAMES[i])) continue;
        const auto& at = json["at"][SNAPSHOT_NAMES[i]];
        summary.money[i] = BigInteger(at.at("money").get<std::string>(), 10);
        summary.income[i] = at.at("income_per_second").get<double>();
    }
    summary.crystalsEarned = BigInteger(json.at("crystals_earned").get<std::string>(), 10);
    for (size_t kind = 0; kind < PURCHASE_KINDS.size(); ++kind)
        summary.crystalsSpent[kind] =
            BigInteger(json.at("crystals_spent").at(PURCHASE_KINDS[kind]).get<std::string>(), 10);
    summary.ads = json.at("ads").get<int64_t>();
    summary.minutes = json.at("minutes").get<int64_t>();
    summary.doubleIncomeMinutes = json.at("double_income_minutes").get<int64_t>();
    for (const auto& item : json.at("longest_paybacks")) {
        summary.paybacks.push_back({item.at("minute").get<int64_t>(), item.at("item").get<std::string>(),
                                    BigInteger(item.at("price").get<std::string>(), 10),
                                    item.at("income_added_per_second").get<double>(),
                                    item.at("payback_s").get<double>()});
    }
    return summary;
}

double SummaryReport::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = p / 100 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string SummaryReport::ToMarkdown() const {
    std::ostringstream text;
    for (const Profile& profile : _profiles) {
        const std::vector<RunSummary>& runs = profile.runs;
        const size_t count = runs.size();
        text << "## " << profile.name << ": " << Figure(_hours) << " h, ";
        if (count == 1) {
            text << "seed " << profile.seeds.front() << "\n\n";
        } else {
            text << count << " seeds (" << profile.seeds.front() << ".." << profile.seeds.back()
                 << "): median (10th – 90th percentile)\n\n";
        }
        text << "| milestone | time | reached |\n|---|---|---|\n";
        for (size_t i = 0; i < RunSummary::MILESTONES.size(); ++i) {
            std::vector<double> hours;
            for (const RunSummary& run : runs) {
                if (run.milestones[i]) hours.push_back(*run.milestones[i]);
            }
            text << "| " << RunSummary::MILESTONES[i] << " | " << (hours.empty() ? "—" : Spread(hours, Hours))
                 << " | " << hours.size() << " of " << count << " |\n";
        }
        text << "\n| after | money | income per second |\n|---|---|---|\n";
        for (size_t i = 0; i < SNAPSHOT_NAMES.size(); ++i) {
            std::vector<double> money, income;
            for (const RunSummary& run : runs) {
                if (!run.money[i]) continue;
                money.push_back(ToDouble(*run.money[i]));
                income.push_back(*run.income[i]);
            }
            if (money.empty()) continue;
            text << "| " << SNAPSHOT_NAMES[i] << " | " << Spread(money, Figure) << " | "
                 << Spread(income, Figure) << " |\n";
        }
        std::vector<double> earned, ads, share;
        std::array<std::vector<double>, PURCHASE_KINDS.size()> spent;
        for (const RunSummary& run : runs) {
            earned.push_back(ToDouble(run.crystalsEarned));
            for (size_t kind = 0; kind < PURCHASE_KINDS.size(); ++kind)
                spent[kind].push_back(ToDouble(run.crystalsSpent[kind]));
            ads.push_back(static_cast<double>(run.ads));
            share.push_back(100.0 * static_cast<double>(run.doubleIncomeMinutes) /
                            static_cast<double>(std::max<int64_t>(run.minutes, 1)));
        }
        text << "\nCrystals earned " << Spread(earned, Figure) << "; spent";
        bool any = false;
        for (size_t kind = 0; kind < PURCHASE_KINDS.size(); ++kind) {
            if (SummaryReport::Percentile(spent[kind], 90) == 0) continue;
            text << (any ? ", " : " ") << "on " << PURCHASE_KINDS[kind] << " " << Spread(spent[kind], Figure);
            any = true;
        }
        if (!any) text << " none";
        text << ". Ads watched " << Spread(ads, Figure) << ". Double income ran "
             << Spread(share, [](double v) { return Figure(v) + " %"; }) << " of the time.\n";
        const RunSummary& first = runs.front();
        if (!first.paybacks.empty()) {
            text << "\nLongest paybacks"
                 << (count > 1 ? " (seed " + std::to_string(profile.seeds.front()) + ")" : "")
                 << ":\n\n| purchase | at | price | income added | pays back in |\n|---|---|---|---|---|\n";
            for (const RunSummary::Payback& payback : first.paybacks) {
                text << "| " << payback.item << " | " << Hours(static_cast<double>(payback.minute + 1) / 60)
                     << " | " << payback.price.ToString() << " | " << Figure(payback.incomeAdded) << "/s | "
                     << Hours(payback.seconds / 3600) << " |\n";
            }
        }
        text << "\n";
    }
    return text.str();
}

nlohmann::ordered_json SummaryReport::ToJson() const {
    Json json;
    json["hours"] = _hours;
    for (const Profile& profile : _profiles) {
        Json entry;
        entry["profile"] = profile.name;
        entry["seeds"] = profile.seeds;
        for (size_t i = 0; i < RunSummary::MILESTONES.size(); ++i) {
            std::vector<double> hours;
            for (const RunSummary& run : profile.runs) {
                if (run.milestones[i]) hours.push_back(*run.milestones[i]);
            }
            Json milestone = hours.empty() ? Json::object() : Percentiles(hours);
            milestone["reached"] = hours.size();
            entry["milestones_h"][RunSummary::MILESTONES[i]] = milestone;
        }
        entry["runs"] = Json::array();
        for (const RunSummary& run : profile.runs) entry["runs"].push_back(run.ToJson());
        json["profiles"].push_back(entry);
    }
    return json;
}

}  // namespace game
