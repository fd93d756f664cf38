#include "game/ui/priced_tunnel_view.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/sprites.h"
#include "game/persistence/player_settings.h"
#include "game/ui/pay_button.h"

namespace game {

namespace {

PayButton* PayButtonOf(engine::Button& button) {
    return button.object().GetComponent<PayButton>();
}

}  // namespace

void PricedTunnelView::SetPrice(engine::Button& button, CurrencyType currency, const BigInteger& price) {
    PayButton* pay = PayButtonOf(button);
    if (!pay) pay = button.object().AddComponent<PayButton>();
    pay->SetTypeAndPrice(currency, price);
}

void PricedTunnelView::RemovePrice(engine::Button& button) {
    if (PayButton* pay = PayButtonOf(button)) engine::Destroy(pay);
}

// The prices stay what they were; only the way amounts are written may have changed.
void PricedTunnelView::RewritePrices() {
    const auto rewrite = [](engine::Button* button, engine::Text* text, const std::string& sprite) {
        if (!button || !text || text->text.empty()) return;
        if (PayButton* pay = PayButtonOf(*button)) text->text = PriceText(pay->price, sprite);
    };
    rewrite(workerButton.Get(), workerButtonText.Get(), Sprites::moneySprite);
    rewrite(buyMoney.Get(), buyMoneyText.Get(), Sprites::moneySprite);
    rewrite(buyCrystals.Get(), buyCrystalsText.Get(), Sprites::crystalsSprite);
}

void PricedTunnelView::Start() {
    PlayerSettings::changed.Subscribe(Listener::Of(this, &PricedTunnelView::RewritePrices));
}

void PricedTunnelView::OnDestroy() {
    PlayerSettings::changed.Unsubscribe(Listener::Of(this, &PricedTunnelView::RewritePrices));
}

}  // namespace game
