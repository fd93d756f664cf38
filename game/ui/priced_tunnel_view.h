#pragma once

#include "engine/core/component.h"
#include "game/mine/tunnel_view.h"

namespace game {

// The tunnel's view as the screen builds it: its hire and buy buttons are pay buttons, pressable
// only while the player can pay, and their price texts follow the player's notation.
class PricedTunnelView : public engine::Copyable<PricedTunnelView, TunnelView> {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    void SetPrice(engine::Button& button, CurrencyType currency, const BigInteger& price) override;
    void RemovePrice(engine::Button& button) override;

private:
    // The price texts again, in the notation the player now chose.
    void RewritePrices();
};

}  // namespace game
