#pragma once

#include <charconv>

namespace game {

// A float as the double of its shortest text, so that 0.1f is written 0.1 in JSON and not
// 0.10000000149011612: the plain form of the state dump and of an exported save.
inline double ShortestFloat(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

}  // namespace game
