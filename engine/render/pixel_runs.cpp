#include "engine/render/pixel_runs.h"

#include <algorithm>

namespace engine {

std::optional<PixelRuns> PixelRuns::Encode(int width, int height,
                                           const std::function<void(int, uint32_t*)>& readRow, size_t limit) {
    PixelRuns runs;
    std::vector<uint32_t> pixels(static_cast<size_t>(width));
    runs._rowStarts.reserve(static_cast<size_t>(height) + 1);
    const size_t most = limit / sizeof(Run);
    for (int y = 0; y < height; ++y) {
        runs._rowStarts.push_back(static_cast<uint32_t>(runs._runs.size()));
        readRow(y, pixels.data());
        const uint32_t* row = pixels.data();
        for (int x = 0; x < width;) {
            const uint32_t pixel = row[x];
            const int end = static_cast<int>(
                std::find_if(row + x, row + width, [pixel](uint32_t p) { return p != pixel; }) - row);
            runs._runs.push_back({static_cast<uint32_t>(end), pixel});
            if (runs._runs.size() > most) return std::nullopt;
            x = end;
        }
    }
    runs._rowStarts.push_back(static_cast<uint32_t>(runs._runs.size()));
    if (runs.bytes() > limit) return std::nullopt;
    runs._runs.shrink_to_fit();
    return runs;
}

const PixelRuns::Run* PixelRuns::Find(int y, int x) const {
    const Run* first = _runs.data() + _rowStarts[static_cast<size_t>(y)];
    const Run* last = _runs.data() + _rowStarts[static_cast<size_t>(y) + 1];
    return std::upper_bound(first, last, static_cast<uint32_t>(x),
                            [](uint32_t column, const Run& run) { return column < run.end; });
}

void PixelRuns::Read(int y, int x, int count, uint32_t* out) const {
    for (const Run* run = Find(y, x); count > 0; ++run) {
        const int taken = std::min(count, static_cast<int>(run->end) - x);
        out = std::fill_n(out, taken, run->pixel);
        x += taken;
        count -= taken;
    }
}

std::optional<uint32_t> PixelRuns::Uniform(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) return std::nullopt;
    const uint32_t pixel = Find(y, x)->pixel;
    for (int row = y; row < y + height; ++row) {
        const Run* run = Find(row, x);
        if (run->pixel != pixel || static_cast<int>(run->end) < x + width) return std::nullopt;
    }
    return pixel;
}

}  // namespace engine
