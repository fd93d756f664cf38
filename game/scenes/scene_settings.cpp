#include "game/scenes/scene_settings.h"

#include <algorithm>

#include "game/scenes/mine_test_switches.h"
#include "game/services/ads.h"
#include "game/services/scheduled_test_ad.h"
#include "game/services/simulated_ad_network.h"
#include "game/ui/testing.h"

namespace game {

const std::vector<std::string>& SceneSettings::Names() {
    static const std::vector<std::string> NAMES = [] {
        std::vector<std::string> names{
            SHOW_POWER_UP,
            POWER_UP_KIND,
            EXPERIENCE,
            PAYMENT_STREAM,
            MineTestSwitches::LEVEL_SETTING,
            MineTestSwitches::TUNNELS_SETTING,
            MineTestSwitches::WORKERS_SETTING,
            MineTestSwitches::MONEY_SETTING,
            MineTestSwitches::CRYSTALS_SETTING,
            Testing::TEST_PANEL_SETTING,
            Testing::WORK_TIME_AFFECTED_BY_SPEED_SETTING,
            Testing::CHANCES_ARE_BIGGER_SETTING,
            Testing::SHORTER_TIME_SETTING,
            Ads::APP_ID_SETTING,
            Ads::REWARDED_AD_UNIT_ID_SETTING,
            Ads::BANNER_AD_UNIT_ID_SETTING,
            SimulatedAdNetwork::LOAD_SECONDS_SETTING,
            SimulatedAdNetwork::FILL_RATE_SETTING,
            SimulatedAdNetwork::WATCH_SECONDS_SETTING,
            ScheduledTestAd::SHOW_AD_AFTER_SETTING,
        };
        std::sort(names.begin(), names.end());
        return names;
    }();
    return NAMES;
}

const std::vector<std::string>& SceneSettings::Switches() {
    static const std::vector<std::string> SWITCHES{
        Testing::TEST_PANEL_SETTING,
        Testing::WORK_TIME_AFFECTED_BY_SPEED_SETTING,
        Testing::CHANCES_ARE_BIGGER_SETTING,
        Testing::SHORTER_TIME_SETTING,
    };
    return SWITCHES;
}

}  // namespace game
