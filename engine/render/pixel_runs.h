#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// A picture's pixels as runs of equal pixels, row by row. Our art is drawn flat, so most of it
// takes a small part of its size this way, and any part of any row can be read back on its own:
// copies can be prepared from it at any time without the whole picture in memory.
class PixelRuns {
public:
    // The runs of `height` rows of `width` pixels, `readRow(y, out)` giving row y; none when they
    // would take more than `limit` bytes.
    static std::optional<PixelRuns> Encode(int width, int height,
                                           const std::function<void(int, uint32_t*)>& readRow, size_t limit);

    // Pixels x to x + count of row y into `out`.
    void Read(int y, int x, int count, uint32_t* out) const;
    // The one pixel value of the area from (x, y), `width` by `height`, when it has one.
    std::optional<uint32_t> Uniform(int x, int y, int width, int height) const;
    size_t bytes() const { return _runs.size() * sizeof(Run) + _rowStarts.size() * sizeof(uint32_t); }

private:
    struct Run {
        uint32_t end;  // the column after the run's last
        uint32_t pixel;
    };
    // The run of row y that holds column x.
    const Run* Find(int y, int x) const;

    std::vector<Run> _runs;
    // Where each row's runs start in _runs, and one more for the end of the last.
    std::vector<uint32_t> _rowStarts;
};

}  // namespace engine
