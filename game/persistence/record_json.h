#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/persistence/save_key_name.h"

namespace game {

// The JSON text of the records kept in the save (the types of SaveKeyName::TABLE's record rows).
// A record lists its stored members in a static Fields(self, visit), calling visit(name, member)
// for each, or visit(name, member, last) for enumerations, whose values run from 0 to `last`.
// Members are written in that order with no blanks: numbers and enumerations as JSON numbers,
// doubles always with a point, date-times in the ISO form, lists as arrays, null for a missing
// object or value.
class RecordJson {
public:
    template <class Record>
    static std::string Write(const Record& record) {
        return WriteAt(RECORD_INDEX<Record>, &record);
    }

    // Fills `record` from its JSON: members the record does not have are ignored and absent ones
    // keep their defaults. A text that is not JSON, or not of the record's shape (a member of the
    // wrong type, a number out of range, an unknown enumeration value), leaves `record` as it was
    // and returns false with the reason in `problem`.
    template <class Record>
    static bool Read(std::string_view json, Record& record, std::string& problem) {
        return ReadAt(RECORD_INDEX<Record>, json, &record, problem);
    }

private:
    static std::string WriteAt(size_t index, const void* record);
    static bool ReadAt(size_t index, std::string_view json, void* record, std::string& problem);
};

}  // namespace game
