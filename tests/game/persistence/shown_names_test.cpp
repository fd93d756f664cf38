#include "game/persistence/shown_names.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "game/ui/panel_manager.h"

namespace game {
namespace {

// English reads as it always did: each written-out name is its type's name made into words.
TEST(ShownNamesTest, EachNameIsItsTypeNameInWords) {
    const auto check = [](std::span<const char* const> names, std::span<const std::string_view> types) {
        ASSERT_EQ(names.size(), types.size());
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], PanelManager::CamelCaseToNormalText(types[i])) << types[i];
    };
    check(UPGRADE_NAMES, UPGRADE_TYPE_NAMES);
    check(SKILL_NAMES, SKILL_TYPE_NAMES);
    check(POWER_UP_NAMES, POWER_UP_TYPE_NAMES);
}

}  // namespace
}  // namespace game
