#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Work spread over processes: each item runs in a child of its own, forked from this process as it
// stands, so items share nothing (the game's managers are one per process) and each gives the same
// result however many run beside it.
class ChildProcesses {
public:
    // Runs work(i) for i from 0 to count - 1, at most `jobs` children at a time. Each child's text
    // is handed back at its index; an item whose child failed (threw, or died) is empty, with
    // `failures` told why. `done` hears how many items have finished, as they finish.
    static std::vector<std::optional<std::string>> Run(size_t count, int jobs,
                                                       const std::function<std::string(size_t)>& work,
                                                       const std::function<void(size_t done)>& done,
                                                       std::vector<std::string>& failures);
};

}  // namespace game
