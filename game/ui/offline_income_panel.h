#pragma once

#include <string>

#include "game/foundation/singleton.h"

namespace engine {
class Object;
}

namespace game {

// The panel that greets a returning player with how long they were away and what the mine earned
// meanwhile: take it, or watch an ad to take twice the money. Shown in place, without a slide and
// without the frame's close button; with nothing to take it offers only its own close button.
// Sits on the object under which the panel is created.
class OfflineIncomePanel : public Singleton<OfflineIncomePanel> {
public:
    // `income` and `time` are finished texts; `isThereAnyIncome` tells whether there is money.
    void ShowPanel(const std::string& income, const std::string& time, bool isThereAnyIncome);

    // Hears OfflineIncome::offered while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillContent(engine::Object& panel, const std::string& income, const std::string& time,
                     bool isThereAnyIncome);
    void Take();
    void DoubleIt();
};

}  // namespace game
