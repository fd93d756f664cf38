#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// The offsets that dynamic_cast found from the Component part of objects to a target type, by the
// objects' dynamic type. For one dynamic type the cast always moves the pointer by the same amount
// or always fails, so it needs working out once; a hash look-up then stands for the walk of the
// class hierarchy, with its comparisons of type names, that every later cast would make.
class CastMemo {
public:
    static constexpr std::ptrdiff_t FAILS = std::numeric_limits<std::ptrdiff_t>::min();

    // The offset remembered for `type`, or false when there is none yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (_slots.empty()) return false;
        for (size_t i = Hash(type);; i = (i + 1) & (_slots.size() - 1)) {
            const Slot& slot = _slots[i];
            if (slot.type == type) {
                offset = slot.offset;
                return true;
            }
            if (!slot.type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    size_t Hash(const std::type_info* type) const {
        const uint64_t mixed =
            static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & (_slots.size() - 1);
    }

    std::vector<Slot> _slots;  // open addressing, a power of two long, at most half full
    size_t _count = 0;
};

// dynamic_cast<T*>(component), remembered for each dynamic type met (see CastMemo). T may also be
// an interface that components implement beside Component. For the frame's thread.
template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_polymorphic_v<T> && !std::is_const_v<T>);
    if (!component) return nullptr;
    static CastMemo memo;
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset = 0;
    char* base = reinterpret_cast<char*>(component);
    if (!memo.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(component);
        memo.Add(type, cast ? reinterpret_cast<char*>(cast) - base : CastMemo::FAILS);
        return cast;
    }
    return offset == CastMemo::FAILS ? nullptr : reinterpret_cast<T*>(base + offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<std::remove_const_t<T>>(const_cast<Component*>(component));
}

}  // namespace engine
