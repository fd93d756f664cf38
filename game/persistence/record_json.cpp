#include "game/persistence/record_json.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/boosts/crystals_data.h"
#include "game/boosts/double_income_data.h"
#include "game/boosts/power_ups_data.h"
#include "game/boosts/skills_data.h"
#include "game/boosts/upgrades_data.h"
#include "game/mine/tunnels_data.h"
#include "game/ui/tutorial_data.h"

namespace game {

namespace {

using Json = nlohmann::json;
// Writing keeps the members in the order they are set, which is their declaration order.
using OrderedJson = nlohmann::ordered_json;

template <class E>
int32_t Number(E value) {
    return static_cast<int32_t>(value);
}

OrderedJson ToJson(const WorkerData& worker) {
    OrderedJson json;
    json["powerLevel"] = worker.powerLevel;
    json["speedLevel"] = worker.speedLevel;
    return json;
}

OrderedJson ToJson(const TunnelData& tunnel) {
    OrderedJson json;
    json["state"] = Number(tunnel.state);
    json["unlockingStartedAt"] = tunnel.unlockingStartedAt.ToIsoString();
    json["worker"] = tunnel.worker ? ToJson(*tunnel.worker) : OrderedJson(nullptr);
    return json;
}

OrderedJson ToJson(const UpgradeData& upgrade) {
    OrderedJson json;
    json["type"] = Number(upgrade.type);
    json["level"] = upgrade.level;
    return json;
}

// JSON has no NaN or infinity (the writer would put null, which no reader takes for a number), so
// a broken time is stored as no time at all rather than costing the whole record.
double FiniteOrZero(double value, const char* what) {
    if (std::isfinite(value)) return value;
    engine::Log::Error(std::string("A ") + what + " that is not a number was stored as 0.");
    return 0.0;
}

OrderedJson ToJson(const SkillData& skill) {
    OrderedJson json;
    json["type"] = Number(skill.type);
    json["level"] = skill.level;
    json["endDateOfWaiting"] = skill.endDateOfWaiting.ToIsoString();
    json["timeLeft"] = FiniteOrZero(skill.timeLeft, "skill's time left");
    return json;
}

template <class T>
OrderedJson ListJson(const std::vector<T>& list) {
    OrderedJson json = OrderedJson::array();
    for (const T& element : list) json.push_back(ToJson(element));
    return json;
}

// Raised while reading a record whose JSON does not have the record's shape.
class WrongShape : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, const char* what) {
    throw WrongShape(path + " " + what);
}

std::string MemberPath(const std::string& at, const char* name) {
    return at.empty() ? std::string(name) : at + "." + name;
}

void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "is not an object");
}

// Calls read(value, path) when the object has the member; an absent member keeps its default.
template <class F>
void Member(const Json& object, const std::string& at, const char* name, F&& read) {
    auto it = object.find(name);
    if (it != object.end()) read(*it, MemberPath(at, name));
}

int32_t AsInt(const Json& value, const std::string& path) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number <= INT32_MAX) return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
    }
    Fail(path, "is not a 32-bit integer");
}

double AsDouble(const Json& value, const std::string& path) {
    if (!value.is_number()) Fail(path, "is not a number");
    return value.get<double>();
}

bool AsBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "is not true or false");
    return value.get<bool>();
}

DateTime AsDateTime(const Json& value, const std::string& path) {
    std::optional<DateTime> time;
    if (value.is_string()) time = DateTime::ParseIso(value.get_ref<const std::string&>());
    if (!time) Fail(path, "is not a date-time");
    return *time;
}

// Only the values the enumeration names: anything else would reach rules that know no such case.
template <class E>
E AsEnum(const Json& value, const std::string& path, E last) {
    const int32_t number = AsInt(value, path);
    if (number < 0 || number > Number(last)) Fail(path, "is not a known value");
    return static_cast<E>(number);
}

template <class T, class F>
std::vector<T> AsList(const Json& value, const std::string& path, F readElement) {
    if (!value.is_array()) Fail(path, "is not an array");
    std::vector<T> list;
    list.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        list.push_back(readElement(value[i], path + "[" + std::to_string(i) + "]"));
    }
    return list;
}

WorkerData AsWorker(const Json& value, const std::string& at) {
    RequireObject(value, at);
    WorkerData worker;
    Member(value, at, "powerLevel",
           [&](const Json& v, const std::string& p) { worker.powerLevel = AsInt(v, p); });
    Member(value, at, "speedLevel",
           [&](const Json& v, const std::string& p) { worker.speedLevel = AsInt(v, p); });
    return worker;
}

TunnelData AsTunnel(const Json& value, const std::string& at) {
    RequireObject(value, at);
    TunnelData tunnel;
    Member(value, at, "state", [&](const Json& v, const std::string& p) {
        tunnel.state = AsEnum(v, p, TunnelState::LockedOrTooLowLevel);
    });
    Member(value, at, "unlockingStartedAt",
           [&](const Json& v, const std::string& p) { tunnel.unlockingStartedAt = AsDateTime(v, p); });
    Member(value, at, "worker", [&](const Json& v, const std::string& p) {
        if (!v.is_null()) tunnel.worker = AsWorker(v, p);
    });
    return tunnel;
}

UpgradeData AsUpgrade(const Json& value, const std::string& at) {
    RequireObject(value, at);
    UpgradeType type = UpgradeType::PlayersPowerOfDestroyingBlocks;
    Member(value, at, "type", [&](const Json& v, const std::string& p) {
        type = AsEnum(v, p, UpgradeType::TimeOfShowingSuperBlock);
    });
    UpgradeData upgrade(type);
    Member(value, at, "level", [&](const Json& v, const std::string& p) { upgrade.level = AsInt(v, p); });
    return upgrade;
}

SkillData AsSkill(const Json& value, const std::string& at) {
    RequireObject(value, at);
    SkillType type = SkillType::Bomb;
    Member(value, at, "type",
           [&](const Json& v, const std::string& p) { type = AsEnum(v, p, SkillType::SuperSpeed); });
    SkillData skill(type);
    Member(value, at, "level", [&](const Json& v, const std::string& p) { skill.level = AsInt(v, p); });
    Member(value, at, "endDateOfWaiting",
           [&](const Json& v, const std::string& p) { skill.endDateOfWaiting = AsDateTime(v, p); });
    Member(value, at, "timeLeft",
           [&](const Json& v, const std::string& p) { skill.timeLeft = AsDouble(v, p); });
    return skill;
}

void Fill(const Json& json, TunnelsData& record) {
    Member(json, "", "tunnels",
           [&](const Json& v, const std::string& p) { record.tunnels = AsList<TunnelData>(v, p, AsTunnel); });
}

void Fill(const Json& json, UpgradesData& record) {
    Member(json, "", "upgrades", [&](const Json& v, const std::string& p) {
        record.upgrades = AsList<UpgradeData>(v, p, AsUpgrade);
    });
}

void Fill(const Json& json, SkillsData& record) {
    Member(json, "", "skills",
           [&](const Json& v, const std::string& p) { record.skills = AsList<SkillData>(v, p, AsSkill); });
}

void Fill(const Json& json, CrystalsData& record) {
    Member(json, "", "freeCrystalsWaitEndTime",
           [&](const Json& v, const std::string& p) { record.freeCrystalsWaitEndTime = AsDateTime(v, p); });
}

void Fill(const Json& json, DoubleIncomeData& record) {
    Member(json, "", "endTime",
           [&](const Json& v, const std::string& p) { record.endTime = AsDateTime(v, p); });
}

void Fill(const Json& json, TutorialData& record) {
    Member(json, "", "shownTutorials", [&](const Json& v, const std::string& p) {
        record.shownTutorials = AsList<TutorialStepName>(v, p, [](const Json& step, const std::string& at) {
            return AsEnum(step, at, TutorialStepName::LevelUp);
        });
    });
    Member(json, "", "skip", [&](const Json& v, const std::string& p) { record.skip = AsBool(v, p); });
}

void Fill(const Json& json, PowerUpsData& record) {
    Member(json, "", "lastType", [&](const Json& v, const std::string& p) {
        if (v.is_null()) {
            record.lastType.reset();
        } else {
            record.lastType = AsEnum(v, p, PowerUpType::ExpEvent);
        }
    });
    Member(json, "", "timeLeft",
           [&](const Json& v, const std::string& p) { record.timeLeft = AsDouble(v, p); });
}

template <class Record>
bool ReadRecord(std::string_view text, Record& record, std::string& problem) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        problem = "not JSON";
        return false;
    }
    try {
        RequireObject(json, "the record");
        Record read;
        Fill(json, read);
        record = std::move(read);
        return true;
    } catch (const WrongShape& error) {
        problem = error.what();
        return false;
    }
}

}  // namespace

std::string RecordJson::Write(const TunnelsData& record) {
    OrderedJson json;
    json["tunnels"] = ListJson(record.tunnels);
    return json.dump();
}

std::string RecordJson::Write(const UpgradesData& record) {
    OrderedJson json;
    json["upgrades"] = ListJson(record.upgrades);
    return json.dump();
}

std::string RecordJson::Write(const SkillsData& record) {
    OrderedJson json;
    json["skills"] = ListJson(record.skills);
    return json.dump();
}

std::string RecordJson::Write(const CrystalsData& record) {
    OrderedJson json;
    json["freeCrystalsWaitEndTime"] = record.freeCrystalsWaitEndTime.ToIsoString();
    return json.dump();
}

std::string RecordJson::Write(const DoubleIncomeData& record) {
    OrderedJson json;
    json["endTime"] = record.endTime.ToIsoString();
    return json.dump();
}

std::string RecordJson::Write(const TutorialData& record) {
    OrderedJson shown = OrderedJson::array();
    for (TutorialStepName step : record.shownTutorials) shown.push_back(Number(step));
    OrderedJson json;
    json["shownTutorials"] = std::move(shown);
    json["skip"] = record.skip;
    return json.dump();
}

std::string RecordJson::Write(const PowerUpsData& record) {
    OrderedJson json;
    json["lastType"] = record.lastType ? OrderedJson(Number(*record.lastType)) : OrderedJson(nullptr);
    json["timeLeft"] = FiniteOrZero(record.timeLeft, "power-up's time left");
    return json.dump();
}

bool RecordJson::Read(std::string_view json, TunnelsData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, UpgradesData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, SkillsData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, CrystalsData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, DoubleIncomeData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, TutorialData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}
bool RecordJson::Read(std::string_view json, PowerUpsData& record, std::string& problem) {
    return ReadRecord(json, record, problem);
}

}  // namespace game
