#include "game/persistence/record_json.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/date_time.h"

namespace game {

namespace {

using Json = nlohmann::json;
// Writing keeps the members in the order they are set, which is their order in Fields.
using OrderedJson = nlohmann::ordered_json;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class E>
int32_t Number(E value) {
    return static_cast<int32_t>(value);
}

// Where a member sits in the record ("tunnels[2].worker.powerLevel"), spelled out only for a
// message: writing and reading a sound record build no text.
struct Path {
    const Path* parent = nullptr;
    const char* name = nullptr;  // none for an element of a list
    size_t index = 0;

    Path Member(const char* member) const { return {this, member, 0}; }
    Path Element(size_t element) const { return {this, nullptr, element}; }
    std::string Text() const {
        if (!parent) return name ? name : "";
        std::string text = parent->Text();
        if (!name) return text + "[" + std::to_string(index) + "]";
        return text.empty() ? std::string(name) : text + "." + name;
    }
};

// JSON has no NaN or infinity (the writer would put null, which no reader takes for a number), so
// a broken number is stored as 0 rather than costing the whole record.
double FiniteOrZero(double value, const Path& path) {
    if (std::isfinite(value)) return value;
    engine::Log::Error("The stored " + path.Text() + " was not a number and is stored as 0.");
    return 0.0;
}

template <class T>
OrderedJson ToJson(const T& value, const Path& path);

template <class T>
OrderedJson ObjectJson(const T& record, const Path& at) {
    OrderedJson json = OrderedJson::object();
    T::Fields(record, [&](const char* name, const auto& member, auto... last) {
        (void)sizeof...(last);
        json[name] = ToJson(member, at.Member(name));
    });
    return json;
}

template <class T>
OrderedJson ToJson(const T& value, const Path& path) {
    if constexpr (std::is_enum_v<T>) {
        return Number(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return FiniteOrZero(value, path);
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return value.ToIsoString();
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value, path) : OrderedJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson json = OrderedJson::array();
        for (size_t i = 0; i < value.size(); ++i) json.push_back(ToJson(value[i], path.Element(i)));
        return json;
    } else {
        return ObjectJson(value, path);
    }
}

// Raised while reading a record whose JSON does not have the record's shape.
class WrongShape : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const Path& path, const char* what) {
    throw WrongShape(path.Text() + " " + what);
}

void RequireObject(const Json& value, const Path& path) {
    if (!value.is_object()) Fail(path, "is not an object");
}

int32_t AsInt(const Json& value, const Path& path) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number <= INT32_MAX) return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
    }
    Fail(path, "is not a 32-bit integer");
}

// Reads `value` into `member`. `last` holds the last value of an enumeration (of the member, or
// of its elements); only the values the enumeration names are taken, as anything else would reach
// rules that know no such case.
template <class T, class... Last>
void FromJson(const Json& value, const Path& path, T& member, Last... last);

template <class T>
T ObjectFromJson(const Json& value, const Path& at) {
    RequireObject(value, at);
    T record;
    T::Fields(record, [&](const char* name, auto& member, auto... last) {
        auto it = value.find(name);
        if (it != value.end()) FromJson(*it, at.Member(name), member, last...);
    });
    // A record may also name values of the right type that play can never produce.
    if constexpr (requires { T::FindDamage(record); }) {
        const std::string damage = T::FindDamage(record);
        if (!damage.empty()) Fail(at.parent ? at : Path{nullptr, "the record"}, damage.c_str());
    }
    return record;
}

template <class T, class... Last>
void FromJson(const Json& value, const Path& path, T& member, Last... last) {
    if constexpr (std::is_enum_v<T>) {
        const int32_t number = AsInt(value, path);
        if (number < 0 || number > Number(last...)) Fail(path, "is not a known value");
        member = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        member = AsInt(value, path);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number()) Fail(path, "is not a number");
        member = value.get<double>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Fail(path, "is not true or false");
        member = value.get<bool>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        std::optional<DateTime> time;
        if (value.is_string()) time = DateTime::ParseIso(value.get_ref<const std::string&>());
        if (!time) Fail(path, "is not a date-time");
        member = *time;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            member.reset();
        } else {
            typename T::value_type inner{};
            FromJson(value, path, inner, last...);
            member = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) Fail(path, "is not an array");
        T list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            FromJson(value[i], path.Element(i), element, last...);
            list.push_back(std::move(element));
        }
        member = std::move(list);
    } else {
        member = ObjectFromJson<T>(value, path);
    }
}

template <class Record>
std::string WriteRecord(const void* record) {
    return ObjectJson(*static_cast<const Record*>(record), Path{}).dump();
}

template <class Record>
bool ReadRecord(std::string_view text, void* record, std::string& problem) {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        problem = "not JSON";
        return false;
    }
    try {
        RequireObject(json, Path{nullptr, "the record"});
        *static_cast<Record*>(record) = ObjectFromJson<Record>(json, Path{});
        return true;
    } catch (const WrongShape& error) {
        problem = error.what();
        return false;
    }
}

// Writing and reading of every record of the table, by its place among SavedRecords.
struct Codec {
    std::string (*write)(const void* record);
    bool (*read)(std::string_view json, void* record, std::string& problem);
};

template <class... Records>
constexpr std::array<Codec, sizeof...(Records)> CodecsOf(std::tuple<Records...>*) {
    return {Codec{&WriteRecord<Records>, &ReadRecord<Records>}...};
}

constexpr auto CODECS = CodecsOf(static_cast<SavedRecords*>(nullptr));

}  // namespace

std::string RecordJson::WriteAt(size_t index, const void* record) {
    return CODECS[index].write(record);
}

bool RecordJson::ReadAt(size_t index, std::string_view json, void* record, std::string& problem) {
    return CODECS[index].read(json, record, problem);
}

}  // namespace game
