#include "game/services/test_switches.h"

#include "engine/core/settings.h"

namespace game {

bool TestSwitches::ShouldWorkTimeBeAffectedBySpeed() {
    return engine::Settings::GetBool(WORK_TIME_AFFECTED_BY_SPEED_SETTING, false);
}

bool TestSwitches::AreChancesBiggerForSuperBlock() {
    return engine::Settings::GetBool(CHANCES_ARE_BIGGER_SETTING, false);
}

bool TestSwitches::IsShorterTimeOn() {
    return engine::Settings::GetBool(SHORTER_TIME_SETTING, false);
}

bool TestSwitches::IsPanelWanted() {
    return buttonsContainerAndFpsShouldBeActive || engine::Settings::GetBool(TEST_PANEL_SETTING, false);
}

}  // namespace game
