#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "game/foundation/decimal.h"

namespace game {

class Tunnel;
struct TunnelData;

// On every tunnel object: while the tunnel is out of view it has no blocks and no drill, and this
// pays the player, once a second of game time, what the drill would have earned at the tunnel's
// estimated rate. Fractions below one unit wait for the next payment.
class TunnelSimulation : public engine::Copyable<TunnelSimulation> {
public:
    static constexpr float updateFrequency = 1.0f;

    bool work = false;
    // Money and experience earned but not yet paid.
    Decimal money;
    Decimal experience;

    // Works out the tunnel's rates and pays them from now on, the first payment at once.
    void StartWork(TunnelData& tunnelData);
    // The payments end at the next tick, which pays nothing.
    void StopWork() { work = false; }
    // The tunnel comes back as if work had gone on: its drill a few steps further, the blocks
    // behind and under it away, a few random blocks broken and paid.
    static void SimulateEffectsOfWork(Tunnel& newTunnel);

private:
    engine::Routine Payments();

    // The record is found by number at every tick: the list of records moves when the mine grows,
    // and the rates read there follow every change of drill, upgrade or boost at once.
    int32_t _tunnelNumber = 0;
    engine::RoutineHandle _payments;
};

}  // namespace game
