#pragma once

#include <string>
#include <string_view>

namespace game {

struct TunnelsData;
struct UpgradesData;
struct SkillsData;
struct CrystalsData;
struct DoubleIncomeData;
struct TutorialData;
struct PowerUpsData;

// The JSON text of the records kept in the save: members in declaration order with no blanks,
// enumerations as numbers, doubles always with a point, date-times in the ISO form, null for a
// missing object.
class RecordJson {
public:
    static std::string Write(const TunnelsData& record);
    static std::string Write(const UpgradesData& record);
    static std::string Write(const SkillsData& record);
    static std::string Write(const CrystalsData& record);
    static std::string Write(const DoubleIncomeData& record);
    static std::string Write(const TutorialData& record);
    static std::string Write(const PowerUpsData& record);

    // Fills `record` from its JSON: members the record does not have are ignored and absent ones
    // keep their defaults. A text that is not JSON, or not of the record's shape (a member of the
    // wrong type, a number out of range, an unknown enumeration value), leaves `record` as it was
    // and returns false with the reason in `problem`.
    static bool Read(std::string_view json, TunnelsData& record, std::string& problem);
    static bool Read(std::string_view json, UpgradesData& record, std::string& problem);
    static bool Read(std::string_view json, SkillsData& record, std::string& problem);
    static bool Read(std::string_view json, CrystalsData& record, std::string& problem);
    static bool Read(std::string_view json, DoubleIncomeData& record, std::string& problem);
    static bool Read(std::string_view json, TutorialData& record, std::string& problem);
    static bool Read(std::string_view json, PowerUpsData& record, std::string& problem);
};

}  // namespace game
