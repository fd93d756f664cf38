#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;
struct UiNode;

// Base of the UI widgets that draw (Image, Text). `color` is the widget's own colour; buttons
// add their state's tint on top without touching it.
class Graphic : public Component {
public:
    Color color;
    // Takes taps (and hides what is under it from them), even when fully transparent.
    bool raycastTarget = true;

    Color stateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }
    // The colour to draw with under the node's alpha.
    Color DrawColor(const UiNode& node) const;

    virtual void Draw(Renderer& renderer, const UiNode& node) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _stateTint;
};

}  // namespace engine
