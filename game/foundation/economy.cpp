#include "game/foundation/economy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "game/foundation/economy_json.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Prices and rewards are whole amounts that the rules start from in 32 bits; growth factors and
// gains are plain numbers of a sensible size.
constexpr int64_t MAX_AMOUNT = std::numeric_limits<int32_t>::max();
constexpr double MAX_FACTOR = 1000;
// Run lengths and cool-downs.
constexpr double MAX_SECONDS = 86400;

// A tunnel number read as a whole amount, capped at a million tunnels.
int32_t TunnelNumber(int64_t number) {
    return static_cast<int32_t>(std::min<int64_t>(number, 1'000'000));
}

constexpr std::array<const char*, 6> UPGRADE_KEYS = {
    "PlayersPowerOfDestroyingBlocks", "ChancesForSuperBlock",   "Experience", "BetterBlocks",
    "RewardForDestroyingSuperBlock",  "TimeOfShowingSuperBlock"};
constexpr std::array<const char*, 3> SKILL_KEYS = {"Bomb", "MidasTouch", "SuperSpeed"};
constexpr std::array<const char*, 5> POWER_UP_KEYS = {"SuperBlocks", "HelperStronger", "HorsePowerSwipe",
                                                      "MoreMoney", "ExpEvent"};

// Reads the members of the file, collecting every fault before it gives up, and knows which
// members it has not read (misspelt ones, most likely).
class Reader {
public:
    void Fail(const std::string& what) { _faults.push_back(what); }
    const std::vector<std::string>& faults() const { return _faults; }

    const Json* Member(const Json& object, const std::string& path, const char* key) {
        const std::string name = Name(path, key);
        _read.insert(name);
        if (!object.is_object()) return nullptr;
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail("'" + name + "' is missing");
            return nullptr;
        }
        return &*it;
    }
    const Json* Object(const Json& object, const std::string& path, const char* key) {
        const Json* value = Member(object, path, key);
        if (value && !value->is_object()) {
            Fail("'" + Name(path, key) + "' is not an object");
            return nullptr;
        }
        return value;
    }
    // The member's number, if it is one from 0 to `most`; `too` says what a larger one is.
    std::optional<double> Number(const Json& object, const std::string& path, const char* key, double most,
                                 const std::string& too) {
        const Json* value = Member(object, path, key);
        if (!value) return std::nullopt;
        const std::string name = Name(path, key);
        if (!value->is_number()) {
            Fail("'" + name + "' is not a number");
        } else if (const double number = value->get<double>(); number < 0) {
            Fail("'" + name + "' is negative");
        } else if (!std::isfinite(number) || number > most) {
            Fail("'" + name + "' is " + too);
        } else {
            return number;
        }
        return std::nullopt;
    }
    void Whole(const Json& object, const std::string& path, const char* key, int64_t& out) {
        const std::optional<double> number =
            Number(object, path, key, static_cast<double>(MAX_AMOUNT),
                   "too large for an amount (at most " + std::to_string(MAX_AMOUNT) + ")");
        if (!number) return;
        if (*number != std::floor(*number)) {
            Fail("'" + Name(path, key) + "' is not a whole number");
        } else {
            out = static_cast<int64_t>(*number);
        }
    }
    void Factor(const Json& object, const std::string& path, const char* key, double& out) {
        if (const std::optional<double> number =
                Number(object, path, key, MAX_FACTOR, "too large (at most 1000)"))
            out = *number;
    }
    void Seconds(const Json& object, const std::string& path, const char* key, double& out) {
        if (const std::optional<double> number =
                Number(object, path, key, MAX_SECONDS, "too large (at most 86400, a day in seconds)"))
            out = *number;
    }
    // Tunnel steps: every one but the last ends at a tunnel beyond the one before.
    std::vector<Economy::Step> Steps(const Json& object, const std::string& path, const char* key,
                                     const char* valueKey, bool whole) {
        std::vector<Economy::Step> steps;
        const Json* list = Member(object, path, key);
        if (!list) return steps;
        const std::string name = Name(path, key);
        if (!list->is_array() || list->empty()) {
            Fail("'" + name + "' is not a list of steps");
            return steps;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            const std::string itemPath = name + "." + std::to_string(i);
            const bool last = i + 1 == list->size();
            Economy::Step step;
            if (!last) {
                int64_t until = 0;
                Whole(item, itemPath, "untilTunnel", until);
                if (until <= (steps.empty() ? 0 : steps.back().untilTunnel))
                    Fail("'" + itemPath + ".untilTunnel' does not lie beyond the step before");
                step.untilTunnel = TunnelNumber(until);
            } else if (item.is_object() && item.contains("untilTunnel")) {
                Fail("'" + itemPath +
                     "' is the last step, for every tunnel after: it takes no 'untilTunnel'");
                _read.insert(itemPath + ".untilTunnel");
            }
            if (whole) {
                int64_t value = 0;
                Whole(item, itemPath, valueKey, value);
                step.value = static_cast<double>(value);
            } else {
                Factor(item, itemPath, valueKey, step.value);
            }
            steps.push_back(step);
        }
        return steps;
    }
    void RejectUnknown(const Json& json, const std::string& path = "") {
        if (!json.is_object() && !json.is_array()) return;
        for (const auto& [key, value] : json.items()) {
            const std::string name = Name(path, key);
            if (!_read.contains(name) && !json.is_array()) {
                Fail("unknown member '" + name + "'");
                continue;
            }
            RejectUnknown(value, name);
        }
    }

private:
    static std::string Name(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    std::vector<std::string> _faults;
    std::set<std::string> _read;
};

// NAME=VALUE on the file's members, before they are read: the value is taken as JSON (a number),
// the member must exist.
void Change(Json& json, const std::string& change, Reader& reader) {
    const size_t equals = change.find('=');
    if (equals == std::string::npos || equals == 0) {
        reader.Fail("the change '" + change + "' is not NAME=VALUE");
        return;
    }
    const std::string name = change.substr(0, equals);
    std::string pointer;
    for (char c : name) pointer += c == '.' ? '/' : c;
    Json::json_pointer path;
    try {
        path = Json::json_pointer("/" + pointer);
    } catch (const Json::exception&) {
        reader.Fail("there is no member '" + name + "'");
        return;
    }
    if (!json.contains(path) || json.at(path).is_object() || json.at(path).is_array()) {
        reader.Fail("there is no member '" + name + "' to set");
        return;
    }
    const std::string text = change.substr(equals + 1);
    json[path] = Json::accept(text) ? Json::parse(text) : Json(text);
}

}  // namespace

std::string_view Economy::ShippedText() {
    return SHIPPED_ECONOMY_JSON;
}

Economy Economy::Shipped() {
    static const Economy shipped = Parse(ShippedText(), "assets/economy.json");
    return shipped;
}

namespace {
std::optional<Economy>& InUse() {
    static std::optional<Economy> economy;
    return economy;
}
}  // namespace

const Economy& Economy::Current() {
    std::optional<Economy>& economy = InUse();
    if (!economy) economy = Shipped();
    return *economy;
}

void Economy::Use(const Economy& economy) {
    InUse() = economy;
}

double Economy::StepFor(const std::vector<Step>& steps, int32_t tunnel) {
    for (const Step& step : steps) {
        if (step.untilTunnel == 0 || tunnel <= step.untilTunnel) return step.value;
    }
    return steps.empty() ? 0 : steps.back().value;
}

Economy Economy::Parse(std::string_view text, const std::string& name,
                       const std::vector<std::string>& changes) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument("economy '" + name + "': not JSON: " + e.what());
    }
    if (!json.is_object()) throw std::invalid_argument("economy '" + name + "': not a JSON object");
    Reader reader;
    for (const std::string& change : changes) Change(json, change, reader);
    Economy economy;
    if (const Json* tunnels = reader.Object(json, "", "tunnels")) {
        Tunnels& t = economy.tunnels;
        reader.Whole(*tunnels, "tunnels", "secondTunnelPrice", t.secondTunnelPrice);
        reader.Factor(*tunnels, "tunnels", "priceGrowth", t.priceGrowth);
        reader.Whole(*tunnels, "tunnels", "crystalsPricePerTunnel", t.crystalsPricePerTunnel);
        t.levelGate = reader.Steps(*tunnels, "tunnels", "levelGate", "levelsPerTunnel", true);
        int64_t quickBelow = 0;
        reader.Whole(*tunnels, "tunnels", "quickUnlockBelowTunnel", quickBelow);
        t.quickUnlockBelowTunnel = TunnelNumber(quickBelow);
        reader.Whole(*tunnels, "tunnels", "quickUnlockSecondsPerTunnel", t.quickUnlockSecondsPerTunnel);
        reader.Whole(*tunnels, "tunnels", "unlockSecondsPerTunnel", t.unlockSecondsPerTunnel);
        reader.Whole(*tunnels, "tunnels", "unlockSecondsLess", t.unlockSecondsLess);
        reader.Whole(*tunnels, "tunnels", "firstBlockReward", t.firstBlockReward);
        reader.Whole(*tunnels, "tunnels", "secondBlockReward", t.secondBlockReward);
        reader.Whole(*tunnels, "tunnels", "blockRewardGrowth", t.blockRewardGrowth);
    }
    if (const Json* drills = reader.Object(json, "", "drills")) {
        Drills& d = economy.drills;
        reader.Whole(*drills, "drills", "firstPrice", d.firstPrice);
        d.priceGrowth = reader.Steps(*drills, "drills", "priceGrowth", "factor", false);
        reader.Factor(*drills, "drills", "powerPriceFactor", d.powerPriceFactor);
        reader.Whole(*drills, "drills", "levelPriceGrowth", d.levelPriceGrowth);
    }
    // Each row of a table, by its name under `key`, read by `read(row, path, entry)`.
    const auto rows = [&reader, &json](const char* key, const auto& names, auto& table, auto&& read) {
        const Json* object = reader.Object(json, "", key);
        if (!object) return;
        for (size_t i = 0; i < names.size(); ++i) {
            const Json* row = reader.Object(*object, key, names[i]);
            if (row) read(*row, std::string(key) + "." + names[i], table[i]);
        }
    };
    if (const Json* boosts = reader.Object(json, "", "boosts")) {
        reader.Factor(*boosts, "boosts", "doubleIncomeHoursPerAd", economy.boosts.doubleIncomeHoursPerAd);
        reader.Factor(*boosts, "boosts", "doubleIncomeMostHours", economy.boosts.doubleIncomeMostHours);
        if (economy.boosts.doubleIncomeHoursPerAd > economy.boosts.doubleIncomeMostHours)
            reader.Fail("'boosts.doubleIncomeHoursPerAd' is more than 'boosts.doubleIncomeMostHours'");
    }
    rows("upgrades", UPGRADE_KEYS, economy.upgrades,
         [&reader](const Json& row, const std::string& path, PriceRow& out) {
             reader.Whole(row, path, "startPrice", out.startPrice);
             reader.Whole(row, path, "priceMultiplier", out.priceMultiplier);
             reader.Factor(row, path, "gain", out.gain);
         });
    rows("skills", SKILL_KEYS, economy.skills,
         [&reader](const Json& row, const std::string& path, SkillRow& out) {
             reader.Whole(row, path, "startPrice", out.startPrice);
             reader.Whole(row, path, "priceMultiplier", out.priceMultiplier);
             reader.Factor(row, path, "startValue", out.startValue);
             reader.Factor(row, path, "levelGain", out.levelGain);
             reader.Seconds(row, path, "waitTime", out.waitTime);
         });
    rows("powerUps", POWER_UP_KEYS, economy.powerUps,
         [&reader](const Json& row, const std::string& path, PowerUpRow& out) {
             reader.Seconds(row, path, "amount", out.amount);
             reader.Seconds(row, path, "amountAfterWatchingAd", out.amountAfterWatchingAd);
         });
    reader.RejectUnknown(json);
    if (!reader.faults().empty()) {
        std::string message;
        for (const std::string& fault : reader.faults()) message += (message.empty() ? "" : "; ") + fault;
        throw std::invalid_argument("economy '" + name + "': " + message);
    }
    return economy;
}

}  // namespace game
