#pragma once

namespace game {

// Three switches that change rules of the game for trying it quickly, and whether the developer's
// panel shows. They are settings (`--set shorterTime=true` and so on) whether the panel shows or
// not; the rules read them through the queries below, and the panel's switches change those same
// settings.
class TestSwitches {
public:
    // Shows the panel and the counter in a build for players; the setting below does in ours.
    static constexpr bool buttonsContainerAndFpsShouldBeActive = false;
    static constexpr const char* TEST_PANEL_SETTING = "testPanel";
    static constexpr const char* WORK_TIME_AFFECTED_BY_SPEED_SETTING = "workTimeAffectedBySpeed";
    static constexpr const char* CHANCES_ARE_BIGGER_SETTING = "chancesAreBiggerForSuperBlock";
    static constexpr const char* SHORTER_TIME_SETTING = "shorterTime";

    // A unit of a worker's work also takes the speed level's multiplier.
    static bool ShouldWorkTimeBeAffectedBySpeed();
    // Every block that appears turns super with a chance of one half.
    static bool AreChancesBiggerForSuperBlock();
    // An ad for double income adds two minutes instead of four hours.
    static bool IsShorterTimeOn();
    // Whether this run shows the panel and the counter.
    static bool IsPanelWanted();
};

}  // namespace game
