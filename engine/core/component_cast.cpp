#include "engine/core/component_cast.h"

#include <algorithm>
#include <utility>

namespace engine {

void CastMemo::Add(const std::type_info* type, std::ptrdiff_t offset) {
    if ((_count + 1) * 2 > _slots.size()) {
        const size_t size = std::max<size_t>(16, _slots.size() * 2);
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(size));
        _count = 0;
        for (const Slot& slot : old) {
            if (slot.type) Add(slot.type, slot.offset);
        }
    }
    size_t i = Hash(type);
    while (_slots[i].type) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = {type, offset};
    ++_count;
}

}  // namespace engine
