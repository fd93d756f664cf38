#pragma once

#include "engine/core/component.h"

namespace engine {

// Fades a UI object and everything under it, and can let taps pass through them.
class CanvasGroup : public Copyable<CanvasGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

}  // namespace engine
