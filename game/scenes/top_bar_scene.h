#pragma once

namespace engine {
class Object;
}

namespace game {

class ObjectPool;

// The top bar on its own screen canvas, the canvas the payment streams fly over, the named
// resource of a stream and the pool of flying coins and crystals. The top bar's manager goes
// under `managers`.
void BuildTopBar(engine::Object* managers, ObjectPool& pool);

}  // namespace game
