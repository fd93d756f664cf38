#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"

namespace engine {
class Object;
}

namespace game {

// The pooled short effects.
enum class PoolType {
    WorkProgressOrEffectAnimation = 0,
    TopBarPaymentAnimationItem = 1,
    ExplosionAnimation = 2
};

// One pool's configuration, set in the scene.
struct Pool {
    PoolType type;
    engine::Ref<engine::Object> template_;
    int size = 0;
};

// Reusable copies of the effects that appear in great numbers. A pool never shrinks and grows by
// one copy each time it is asked for an object while empty.
class ObjectPool : public Singleton<ObjectPool> {
public:
    std::vector<Pool> pools;

    engine::Object* SpawnFromPool(PoolType type);
    void ReturnObject(PoolType type, engine::Object* item);
    size_t StackSize(PoolType type) const;

    void Awake() override;

private:
    void PushNewCopy(PoolType type);
    std::map<PoolType, std::vector<engine::Ref<engine::Object>>> dictionary;
};

}  // namespace game
