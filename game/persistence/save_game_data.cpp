#include "game/persistence/save_game_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/prefs/preferences.h"
#include "engine/util/base64.h"
#include "engine/util/number_text.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/save_value_rules.h"

namespace game {

namespace {

// Names of the kinds in the order of SaveValue's alternatives, for the kind-mismatch message.
constexpr std::string_view KIND_NAMES[] = {"string", "int",   "long",     "ulong",   "BigInteger",
                                           "bool",   "float", "TimeSpan", "DateTime"};
// The names are looked up by the variant's index, and this checks only their number. Reordering
// the alternatives of SaveValue needs the same reordering here, or the message names the wrong
// kinds.
static_assert(std::size(KIND_NAMES) == std::variant_size_v<SaveValue>);

// Both arguments are indexes into SaveValue's alternatives: with requested 1 and stored 6 the
// message says "int" and "float". The 3 is the length of each placeholder.
std::string WrongKindMessage(size_t requested, size_t stored) {
    std::string message(SaveGameData::WRONG_VALUE_TYPE);
    message.replace(message.find("{0}"), 3, KIND_NAMES[requested]);
    message.replace(message.find("{1}"), 3, KIND_NAMES[stored]);
    return message;
}

// The general form with at most seven significant digits, culture-invariant: 0.25, 0.1, 1E-05.
std::string FloatText(float value) {
    // Handled first because %G would print these as NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Rounding to seven digits can change a large value: 16777216 is written as 1.677722E+07.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so comparing `end` refuses
    // "12abc". Empty text and overflow come back as an error, as 2147483648 does for an int32_t.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// A key's text form read as its kind; none, with the reason, when the text is not of that kind.
// One reader per kind that a key of SaveKeyName::TABLE holds; a row of another kind does not
// compile until its reader is written.
std::optional<std::string> Parse(std::type_identity<std::string>, std::string text, std::string&) {
    // Text of any content is accepted, so for this kind the problem is never set.
    return text;
}

std::optional<int32_t> Parse(std::type_identity<int32_t>, std::string text, std::string& problem) {
    std::optional<int32_t> number = ParseWhole<int32_t>(text);
    if (!number) problem = "not a 32-bit integer";
    return number;
}

std::optional<BigInteger> Parse(std::type_identity<BigInteger>, std::string text, std::string& problem) {
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(text);
    if (!bytes) {
        problem = "the amount is not base64";
        return std::nullopt;
    }
    // Bytes that make no amount are reported by exception. Catching it here turns it into a
    // problem of this one key, and the remaining keys are still read.
    try {
        return BigInteger(*bytes);
    } catch (const ArithmeticError& error) {
        problem = std::string("not an amount: ") + error.what();
        return std::nullopt;
    }
}

std::optional<float> Parse(std::type_identity<float>, std::string text, std::string& problem) {
    std::optional<float> number = engine::NumberText::ParseFloat(text);
    if (!number) problem = "not a number";
    return number;
}

std::optional<DateTime> Parse(std::type_identity<DateTime>, std::string text, std::string& problem) {
    std::optional<DateTime> time = DateTime::ParseGeneral(text);
    if (!time) problem = "not a date and time";
    return time;
}

// The kind a row of the table holds once loaded: records are their JSON text.
template <class Row>
struct KindOfRow;
template <class Kind>
struct KindOfRow<ValueKey<Kind>> {
    using Type = Kind;
};
// The JSON is not parsed while loading, so a malformed record still enters the table as a string
// and shows up only when its text is read as a record.
template <class Record>
struct KindOfRow<RecordKey<Record>> {
    using Type = std::string;
};

template <class Kind, class Value>
struct IsKindOf;
// True when Kind is exactly one of the alternatives. Convertible types do not count.
template <class Kind, class... Kinds>
struct IsKindOf<Kind, std::variant<Kinds...>> : std::bool_constant<(std::is_same_v<Kind, Kinds> || ...)> {};

template <class... Rows>
constexpr bool EveryRowHasAKind(const std::tuple<Rows...>&) {
    return (IsKindOf<typename KindOfRow<Rows>::Type, SaveValue>::value && ...);
}
static_assert(EveryRowHasAKind(SaveKeyName::TABLE), "every key holds one of the kinds of SaveValue");

template <class Kind>
void ReadKey(const engine::Preferences& prefs, std::string_view key, SaveGameData& data,
             std::vector<SaveEntryProblem>& problems) {
    std::optional<std::string> stored = prefs.Get(SaveGameData::EntryName(key));
    if (!stored) return;
    if (stored->size() > SaveGameData::MAX_ENTRY_BYTES) {
        problems.push_back({std::string(key), "the entry is " + std::to_string(stored->size()) +
                                                  " bytes long, more than any value the game stores"});
        return;
    }
    SaveEntryDecoding decoding = SaveEntryFormat::Decode(*stored);
    if (decoding.error != SaveEntryError::None) {
        problems.push_back({std::string(key), std::string(SaveEntryFormat::Describe(decoding.error))});
        return;
    }
    if (!decoding.text) return;
    std::string problem;
    std::optional<Kind> value = Parse(std::type_identity<Kind>{}, std::move(*decoding.text), problem);
    if (!value) {
        problems.push_back({std::string(key), std::move(problem)});
        return;
    }
    if (const auto outOfRange = SaveValueRules::Problem(key, *value)) {
        problems.push_back(
            {std::string(key), "the value " + SaveGameData::TextForm(*value) + " " + *outOfRange});
        return;
    }
    data.Set(key, std::move(*value));
}

}  // namespace

void SaveGameData::Set(std::string_view key, SaveValue value) {
    auto it = dictionary.find(key);
    // The lookup works on the string_view directly, and a std::string key is built only when a new
    // key is inserted.
    if (it == dictionary.end()) {
        dictionary.emplace(std::string(key), std::move(value));
    } else {
        // The assignment may also change the kind: an int saved over a string makes the key an int
        // from then on.
        it->second = std::move(value);
    }
}

template <class T>
T SaveGameData::Get(std::string_view key, T defaultValue) const {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return defaultValue;
    // Kinds must match exactly, with no conversion between numbers: a key holding an int32_t
    // throws when it is asked for as an int64_t.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    // The temporary value exists only to find the index of T among the alternatives.
    throw SaveValueKindError(WrongKindMessage(SaveValue(std::in_place_type<T>).index(), it->second.index()));
}

// The body of Get is visible only in this source file, so callers elsewhere link against these
// instances. A new kind in SaveValue needs its line here.
template std::string SaveGameData::Get(std::string_view, std::string) const;
template int32_t SaveGameData::Get(std::string_view, int32_t) const;
template int64_t SaveGameData::Get(std::string_view, int64_t) const;
template uint64_t SaveGameData::Get(std::string_view, uint64_t) const;
template BigInteger SaveGameData::Get(std::string_view, BigInteger) const;
template bool SaveGameData::Get(std::string_view, bool) const;
template float SaveGameData::Get(std::string_view, float) const;
template TimeSpan SaveGameData::Get(std::string_view, TimeSpan) const;
template DateTime SaveGameData::Get(std::string_view, DateTime) const;

std::string SaveGameData::EntryName(std::string_view key) {
    std::string name;
    name.reserve(ENTRY_PREFIX.size() + key.size());
    return name.append(ENTRY_PREFIX).append(key);
}

std::string SaveGameData::TextForm(const SaveValue& value) {
    // One overload per kind, from which std::visit picks by the held type. With a bool overload of
    // its own, a flag becomes "True" and not "1".
    struct {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(uint64_t number) const { return std::to_string(number); }
        std::string operator()(const BigInteger& amount) const {
            return engine::Base64::Encode(amount.getBytes());
        }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(float number) const { return FloatText(number); }
        std::string operator()(const TimeSpan& span) const { return span.ToString(); }
        std::string operator()(const DateTime& time) const { return time.ToGeneralString(); }
    } textForm;
    return std::visit(textForm, value);
}

SaveGameData SaveGameData::Read(const engine::Preferences& prefs, std::vector<SaveEntryProblem>& problems) {
    SaveGameData data;
    // The comma fold runs the rows from left to right, so problems are listed in the order of the
    // table.
    std::apply(
        [&](const auto&... row) {
            (ReadKey<typename KindOfRow<std::remove_cvref_t<decltype(row)>>::Type>(prefs, row.name, data,
                                                                                   problems),
             ...);
        },
        SaveKeyName::TABLE);
    return data;
}

}  // namespace game
