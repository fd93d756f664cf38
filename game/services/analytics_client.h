#pragma once

#include <optional>
#include <string_view>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"

namespace game {

// The analytics service's client library as the game uses it: started once, then told one design
// event at a time. The game never waits for it nor reads anything back, so sending must neither
// fail visibly nor hold up a frame. A phone build puts its service's library behind this; the
// desktop build writes the events to a file (JsonLinesAnalyticsClient).
// What a design event is worth where it is about money or crystals: the price paid or the amount
// received, in its currency, and the wallet just after it.
struct DesignEventValues {
    std::optional<BigInteger> amount;
    CurrencyType currency = CurrencyType::Money;
    std::optional<BigInteger> money;
    std::optional<BigInteger> crystals;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void Initialize() = 0;
    // A short text whose parts are separated by ":", such as "Level was added:7", with its values.
    virtual void NewDesignEvent(std::string_view eventName, const DesignEventValues& values) = 0;
    void NewDesignEvent(std::string_view eventName) { NewDesignEvent(eventName, {}); }
};

}  // namespace game
