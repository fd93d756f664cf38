#include "game/simulation/player_profile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/paths.h"
#include "engine/util/bounded_read.h"

namespace game {

namespace {

using Json = nlohmann::json;

// The words allowed in "buyOrder". Parse also lists them in this order when it meets an unknown
// one.
constexpr std::array<std::pair<std::string_view, PlayerProfile::Purchase>, 5> PURCHASES = {{
    {"drills", PlayerProfile::Purchase::Drills},
    {"drillUpgrades", PlayerProfile::Purchase::DrillUpgrades},
    {"tunnels", PlayerProfile::Purchase::Tunnels},
    {"upgrades", PlayerProfile::Purchase::Upgrades},
    {"skills", PlayerProfile::Purchase::Skills},
}};

// Load names these in its message but does not check against them: another profile placed in the
// same folder loads as well.
constexpr std::array<std::string_view, 3> SHIPPED = {"idle", "casual", "eager"};

// Reads the members of one profile, each once, and knows which ones it has not read. What is
// wrong is collected rather than thrown at once, so that one run names every fault of the file.
class Reader {
public:
    // Keeps a reference to the JSON, which must therefore outlive the reader.
    Reader(const Json& json, std::string name) : _json(json), _name(std::move(name)) {}

    void Fail(const std::string& what) { _faults.push_back(what); }
    // Throws once with every fault found, in the order found.
    void ThrowIfFaulty() const {
        if (_faults.empty()) return;
        std::string text;
        for (const std::string& fault : _faults) text += (text.empty() ? "" : "; ") + fault;
        throw std::invalid_argument("profile '" + _name + "': " + text);
    }

    const Json* Member(const char* key) {
        _read.insert(key);
        auto it = _json.find(key);
        return it == _json.end() ? nullptr : &*it;
    }
    std::string Text(const char* key, bool required) {
        const Json* value = Member(key);
        if (!value) {
            if (required) Fail(std::string("'") + key + "' is missing");
            return {};
        }
        if (!value->is_string()) {
            Fail(std::string("'") + key + "' is not a text");
            return {};
        }
        return value->get<std::string>();
    }
    void Flag(const char* key, bool& flag) {
        if (const Json* value = Member(key)) {
            if (!value->is_boolean()) {
                Fail(std::string("'") + key + "' is not true or false");
                return;
            }
            flag = value->get<bool>();
        }
    }
    void Number(const char* key, double& number, double low, double high) {
        if (const Json* value = Member(key)) {
            if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < low ||
                value->get<double>() > high) {
                std::ostringstream range;
                range << low << " to " << high;
                Fail(std::string("'") + key + "' is not a number from " + range.str());
                return;
            }
            number = value->get<double>();
        }
    }
    // Members nobody asked for are most likely misspelt ones, which would be silently ignored.
    void RejectUnknown() {
        for (const auto& [key, value] : _json.items()) {
            if (!_read.contains(key)) Fail("unknown member '" + key + "'");
        }
    }

private:
    const Json& _json;
    std::string _name;
    std::set<std::string, std::less<>> _read;
    std::vector<std::string> _faults;
};

// JSON keeps the last of two members of the same name without a word; in a profile the first
// is as likely the one meant, so a name given twice is refused: each such name is added to
// `duplicates` once.
Json ParseNotingDuplicates(std::string_view text, std::vector<std::string>& duplicates) {
    std::vector<std::set<std::string>> objects;
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) objects.emplace_back();
        if (event == Json::parse_event_t::object_end && !objects.empty()) objects.pop_back();
        if (event == Json::parse_event_t::key && !objects.empty() &&
            !objects.back().insert(parsed.get<std::string>()).second &&
            std::find(duplicates.begin(), duplicates.end(), parsed.get<std::string>()) == duplicates.end())
            duplicates.push_back(parsed.get<std::string>());
        return true;
    };
    return Json::parse(text, watch);
}

}  // namespace

PlayerProfile PlayerProfile::Parse(std::string_view text, const std::string& name) {
    Json json;
    std::vector<std::string> duplicates;
    try {
        json = ParseNotingDuplicates(text, duplicates);
    } catch (const Json::exception& e) {
        // A syntax error, or a number past a double's range (1e309).
        throw std::invalid_argument("profile '" + name + "': not JSON: " + e.what());
    }
    if (!json.is_object()) throw std::invalid_argument("profile '" + name + "': not a JSON object");
    Reader reader(json, name);
    for (const std::string& duplicate : duplicates) reader.Fail("'" + duplicate + "' is given twice");
    PlayerProfile profile;
    profile.name = name;
    profile.description = reader.Text("description", false);
    try {
        const std::string sessions = reader.Text("sessions", true);
        if (!sessions.empty()) profile.sessions = SessionPattern::Parse(sessions);
    } catch (const std::invalid_argument& e) {
        reader.Fail(std::string("'sessions': ") + e.what());
    }
    const std::string leaves = reader.Text("leaves", false);
    if (leaves == "background") {
        profile.leaves = Leaving::Background;
    } else if (!leaves.empty() && leaves != "close") {
        reader.Fail("'leaves' is \"close\" or \"background\", not \"" + leaves + "\"");
    }
    reader.Number("reactionSeconds", profile.reactionSeconds, 0.1, 3600);
    reader.Number("adSeconds", profile.adSeconds, 0, 600);
    reader.Number("swipesPerMinute", profile.swipesPerMinute, 0, 120);
    reader.Number("sideSpending", profile.sideSpending, 0, 1);
    reader.Number("adFillRate", profile.adFillRate, 0, 1);
    reader.Flag("chasesSuperBlocks", profile.chasesSuperBlocks);
    reader.Flag("buysTunnelsWithCrystals", profile.buysTunnelsWithCrystals);
    reader.Flag("watchesAds", profile.watchesAds);
    reader.Flag("takesOfflineIncome", profile.takesOfflineIncome);
    reader.Flag("claimsFreeCrystals", profile.claimsFreeCrystals);
    reader.Flag("takesPowerUps", profile.takesPowerUps);
    reader.Flag("batterySaver", profile.batterySaver);
    reader.Flag("reducedMotion", profile.reducedMotion);
    std::string known;
    for (const auto& entry : PURCHASES) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    // What a player buys is the heart of a profile: without the list it would buy nothing at all,
    // which is a choice to be written down as [], not a default.
    const Json* order = reader.Member("buyOrder");
    if (!order) {
        reader.Fail("'buyOrder' is missing (a list of " + known + "; [] buys nothing)");
    } else if (!order->is_array()) {
        reader.Fail("'buyOrder' is not a list");
    } else {
        for (const Json& item : *order) {
            const std::string word = item.is_string() ? item.get<std::string>() : item.dump();
            auto found = std::find_if(PURCHASES.begin(), PURCHASES.end(),
                                      [&](const auto& entry) { return entry.first == word; });
            if (found == PURCHASES.end()) {
                reader.Fail("'buyOrder' holds " + word + "; it takes " + known);
            } else if (std::find(profile.buyOrder.begin(), profile.buyOrder.end(), found->second) !=
                       profile.buyOrder.end()) {
                reader.Fail("'buyOrder' names " + word + " twice");
            } else {
                profile.buyOrder.push_back(found->second);
            }
        }
    }
    reader.RejectUnknown();
    reader.ThrowIfFaulty();
    return profile;
}

PlayerProfile PlayerProfile::Load(const std::string& name) {
    const bool isFile = name.ends_with(".json");
    const std::filesystem::path path =
        isFile ? std::filesystem::path(name)
               : std::filesystem::path(engine::Paths::Data("profiles/" + name + ".json"));
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        if (isFile) throw std::invalid_argument("cannot read the profile file '" + name + "'");
        std::string known;
        for (const std::string& shipped : Shipped()) known += (known.empty() ? "" : ", ") + shipped;
        throw std::invalid_argument("there is no profile '" + name + "' (the game ships " + known +
                                    "; a path to a .json file works too)");
    }
    // A profile is a page of settings; a file past the limit is not one.
    std::string error;
    const std::optional<std::string> text = engine::ReadAtMost(path, engine::MIB, error);
    if (!text) throw std::invalid_argument("the profile file: " + error);
    return Parse(*text, isFile ? path.stem().string() : name);
}

std::vector<std::string> PlayerProfile::Shipped() {
    return {SHIPPED.begin(), SHIPPED.end()};
}

}  // namespace game
