#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/persistence/crystals_data.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/power_ups_data.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/tunnels_data.h"
#include "game/persistence/tutorial_data.h"
#include "game/persistence/upgrades_data.h"

namespace game {

class BigInteger;
class DateTime;

// A key whose value is of kind `Kind` once loaded: one of the kinds of SaveValue, which
// save_game_data.h checks.
template <class Kind>
struct ValueKey {
    std::string_view name;
};

// A key that holds a record as its JSON text (the members its Fields lists). Player keeps one of
// each and the state dump writes it.
template <class Record>
struct RecordKey {
    std::string_view name;
};

// The keys of the stored game.
class SaveKeyName {
public:
    static constexpr std::string_view MONEY = "money";
    static constexpr std::string_view CRYSTALS = "crystals";
    static constexpr std::string_view EXPERIENCE = "experience";
    static constexpr std::string_view FRACTIONAL_PART_OF_EXPERIENCE = "fractionalPartOfExperience";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view TUNNELS = "tunnels";
    static constexpr std::string_view UPGRADES = "upgrades";
    static constexpr std::string_view SKILLS = "skills";
    static constexpr std::string_view CRYSTALS_PANEL = "crystalsPanel";
    static constexpr std::string_view DOUBLE_INCOME = "doubleIncome";
    static constexpr std::string_view TUTORIAL = "tutorial";
    static constexpr std::string_view POWER_UPS = "powerUps";
    static constexpr std::string_view SAVED_AT = "savedAt";

    // Every key with the kind of value it holds, in the order loading reads them. Loading reads
    // exactly these; Player loads the records in this order and the state dump writes them. A new
    // stored record is its data file and one row here.
    static constexpr std::tuple TABLE{
        ValueKey<BigInteger>{MONEY},
        ValueKey<BigInteger>{CRYSTALS},
        ValueKey<BigInteger>{EXPERIENCE},
        ValueKey<float>{FRACTIONAL_PART_OF_EXPERIENCE},
        ValueKey<int32_t>{LEVEL},
        RecordKey<TunnelsData>{TUNNELS},
        RecordKey<UpgradesData>{UPGRADES},
        RecordKey<SkillsData>{SKILLS},
        RecordKey<CrystalsData>{CRYSTALS_PANEL},
        RecordKey<DoubleIncomeData>{DOUBLE_INCOME},
        RecordKey<TutorialData>{TUTORIAL},
        RecordKey<PowerUpsData>{POWER_UPS},
        ValueKey<DateTime>{SAVED_AT},
    };

    static constexpr auto GetAllFields() {
        return std::apply([](const auto&... row) { return std::array{row.name...}; }, TABLE);
    }

    // The key of a record type; a record without a row does not compile.
    template <class Record>
    static constexpr std::string_view KeyOf();
};

namespace save_keys {

template <class Row>
struct RecordsOfRow {
    using Type = std::tuple<>;
};
template <class Record>
struct RecordsOfRow<RecordKey<Record>> {
    using Type = std::tuple<Record>;
};
template <class Table>
struct RecordsOf;
template <class... Rows>
struct RecordsOf<std::tuple<Rows...>> {
    using Type = decltype(std::tuple_cat(std::declval<typename RecordsOfRow<Rows>::Type>()...));
};

template <class Record, class Records>
struct IndexOf;
template <class Record, class... Records>
struct IndexOf<Record, std::tuple<Records...>> {
    static constexpr size_t VALUE = [] {
        constexpr bool MATCHES[] = {std::is_same_v<Record, Records>...};
        for (size_t i = 0; i < sizeof...(Records); ++i)
            if (MATCHES[i]) return i;
        return sizeof...(Records);
    }();
};

}  // namespace save_keys

// The records of the table, in its order.
using SavedRecords = save_keys::RecordsOf<std::remove_cv_t<decltype(SaveKeyName::TABLE)>>::Type;

// Where a record type stands among SavedRecords.
template <class Record>
inline constexpr size_t RECORD_INDEX = save_keys::IndexOf<Record, SavedRecords>::VALUE;

// Calls visit.template operator()<Record>() for each record of the table, in its order.
template <class Visit>
constexpr void ForEachSavedRecord(Visit&& visit) {
    [&]<class... Records>(std::tuple<Records...>*) {
        (visit.template operator()<Records>(), ...);
    }(static_cast<SavedRecords*>(nullptr));
}

template <class Record>
constexpr std::string_view SaveKeyName::KeyOf() {
    static_assert(RECORD_INDEX<Record> < std::tuple_size_v<SavedRecords>, "the record has no row in TABLE");
    std::string_view key;
    std::apply(
        [&](const auto&... row) {
            ((key = std::is_same_v<std::remove_cvref_t<decltype(row)>, RecordKey<Record>> ? row.name : key),
             ...);
        },
        TABLE);
    return key;
}

}  // namespace game
