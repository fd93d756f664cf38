#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"
#include "game/mine/worker_statistics.h"
#include "game/mine/worker_upgrade_data.h"
#include "game/ui/worker_panel_ui.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// The pop-up of a hired drill, opened by its tunnel's worker button: the floor's title and two
// rows, speed and power, each with the current time, the time the next level saves and a buy
// button with its price, or "MAX" once the upgrade is at its top level. Sits on the object under
// which the panel is created; the tunnel computes the rows and asks for the panel through
// Tunnel::workerPanelAsked and Tunnel::workerRowsChanged, heard while this is enabled.
class WorkerPanel : public Singleton<WorkerPanel> {
public:
    static constexpr const char* MAX_LEVEL_TEXT = "MAX";

    // The content shown last; it stays set (and goes dead) once that panel closes.
    engine::Ref<WorkerPanelUI> workerPanel;

    // Does nothing while the panel is open: only its backdrop lies between a second tap and the
    // worker buttons.
    void ShowPanel(bool showAnimation, int32_t floor, const WorkerUpgradeData& speedUpgradeData,
                   const WorkerUpgradeData& powerUpgradeData);
    // Rewrite one row of the panel shown last; nothing happens once it is closed.
    void RefreshSpeedPanel(const WorkerUpgradeData& speedUpgradeData);
    void RefreshPowerPanel(const WorkerUpgradeData& powerUpgradeData);
    // Both rows after a purchase, power first.
    void RefreshRows(const WorkerUpgradeData& powerUpgradeData, const WorkerUpgradeData& speedUpgradeData);

    void OnEnable() override;
    void OnDisable() override;

private:
    void FillContent(engine::Object& panel, int32_t floor, const WorkerUpgradeData& speedUpgradeData,
                     const WorkerUpgradeData& powerUpgradeData);
    void RefreshRow(WorkerUpgradeType kind, engine::Button* button, engine::Text* buttonText,
                    engine::Text* current, engine::Text* added, const WorkerUpgradeData& data);
    void Buy(WorkerUpgradeType kind, const engine::Ref<WorkerPanelUI>& content,
             const std::function<void()>& action);

    // The frame of each row's last purchase: a second tap landing in the same frame buys nothing.
    static constexpr uint64_t NO_PURCHASE = ~uint64_t{0};
    std::array<uint64_t, 2> _purchaseFrames{NO_PURCHASE, NO_PURCHASE};
};

}  // namespace game
