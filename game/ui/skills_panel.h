#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/singleton.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/wallet.h"
#include "game/ui/named_sprite.h"

namespace engine {
class Object;
}

namespace game {

class LayoutElementUI;
class SkillsPanelUI;

// The bottom panel of the three skills: one row each with its picture, name, value, the next
// level's gain, a tooltip and the buy button priced in crystals, and a button that ends every
// cool-down at once for 20 crystals. Sits on the object under which the panel is created.
//
// The refresh button can be pressed exactly while some bought skill is cooling down and the
// player has the crystals; every change of crystals or of the skills looks at both again.
class SkillsPanel : public Singleton<SkillsPanel> {
public:
    // The main screen's button that opens this panel; hidden while any bottom panel is open.
    engine::Ref<engine::Object> bottomButton;
    // One picture per skill type, named as the type (Bomb, MidasTouch, SuperSpeed).
    std::vector<NamedSprite> sprites;
    // The open panel's widgets; none once its objects are gone.
    engine::Ref<SkillsPanelUI> skillsPanelUI;

    // Hands the bottom button and this panel's toggle to the panel manager, and starts following
    // the skills.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    // Opens the panel, or closes it when it is open.
    void ShowOrClosePanel();
    // Throws "Unknown skill type" for a type outside the table.
    static std::string GetTooltipMessage(SkillType type);
    // What the row of a skill is called: the type's name in words.
    static std::string GetRowName(SkillType type);
    // Makes the refresh button pressable exactly while a refresh would end a cool-down and the
    // player can pay for it. Nothing while the panel is closed.
    void RefreshSkillsButtonStateUpdate();

private:
    void FillContent(engine::Object& panel);
    void RefreshRow(LayoutElementUI& row, size_t index);
    // Every row again, as the player's settings changed.
    void RefreshRows(engine::Object& panel);
    void Buy(engine::Ref<LayoutElementUI> row, size_t index, const BigInteger& price);
    void RefreshSkills();

    // The frame of each row's last purchase, and of the last refresh: a second tap landing in the
    // same frame does nothing.
    std::vector<uint64_t> _purchaseFrames;
    uint64_t _refreshFrame = std::numeric_limits<uint64_t>::max();
};

}  // namespace game
