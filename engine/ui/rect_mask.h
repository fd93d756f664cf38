#pragma once

#include "engine/core/component.h"

namespace engine {

// Shows what is under the object only inside its rectangle, and takes taps there only (the
// viewport of a scroll view).
class RectMask : public Copyable<RectMask> {};

}  // namespace engine
