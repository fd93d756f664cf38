#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/singleton.h"
#include "game/persistence/upgrades_data.h"
#include "game/ui/named_sprite.h"

namespace engine {
class Object;
}

namespace game {

class LayoutElementUI;

// The bottom panel of the six global upgrades: one row per upgrade with its picture, name,
// current value, the next level's gain, a tooltip and the buy button priced in the upgrade's
// currency. Sits on the object under which the panel is created.
class UpgradesPanel : public Singleton<UpgradesPanel> {
public:
    // The main screen's button that opens this panel; hidden while any bottom panel is open.
    engine::Ref<engine::Object> bottomButton;
    // One picture per upgrade type, named as the type (PlayersPowerOfDestroyingBlocks, ...).
    std::vector<NamedSprite> sprites;

    // Hands the bottom button and this panel's toggle to the panel manager.
    void Start() override;
    // Opens the panel, or closes it when it is open.
    void ShowOrClosePanel();
    // Throws "Unknown upgrade type" for a type outside the table.
    static std::string GetTooltipMessage(UpgradeType upgradeType);
    // What the row of an upgrade is called: the type's name in words.
    static std::string GetRowName(UpgradeType upgradeType);

private:
    void FillContent(engine::Object& panel);
    void RefreshRow(LayoutElementUI& row, size_t index);
    // Every row again, as the player's settings changed.
    void RefreshRows(engine::Object& panel);
    void Buy(engine::Ref<LayoutElementUI> row, size_t index, const BigInteger& price, CurrencyType currency);

    // The frame of each row's last purchase: a second tap landing in the same frame buys nothing.
    std::vector<uint64_t> _purchaseFrames;
};

}  // namespace game
