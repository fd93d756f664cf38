#pragma once

#include <cstdlib>
#include <string>

#include "engine/util/number_text.h"

namespace game {

// A float as the double of its shortest text, so that 0.1f is written 0.1 in JSON and not
// 0.10000000149011612: the plain form of the state dump and of an exported save.
inline double ShortestFloat(float value) {
    return std::strtod(engine::NumberText::Shortest(value).c_str(), nullptr);
}

}  // namespace game
