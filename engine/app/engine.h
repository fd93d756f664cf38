#pragma once

namespace engine {

// The engine as a whole.
class Engine {
public:
    // A clean slate, as a fresh process has it: no objects, routines, scenes, tweens, pointers,
    // named resources or settings; time at zero and the system clock; no preferences store; the
    // default 540×960 screen; no open fonts; full frame rate; no sound; errors logged rather than
    // rethrown; and the frame's systems installed. Tests start and end every case with it.
    static void Reset();
};

}  // namespace engine
