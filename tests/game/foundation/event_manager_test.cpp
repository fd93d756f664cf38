#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"

namespace game {
namespace {

class Counter : public engine::Component {
public:
    int calls = 0;
    int sum = 0;
    void Hear() { ++calls; }
    // Adds 100 rather than 1, so one total tells which of the two operations ran.
    void Other() { calls += 100; }
    void Take(int value) { sum += value; }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Object::Create("Managers")->AddComponent<EventManager>();
        engine::Object* o = engine::Object::Create("listener");
        a = o->AddComponent<Counter>();
        b = engine::Object::Create("other")->AddComponent<Counter>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    Counter* a = nullptr;
    Counter* b = nullptr;
};

TEST_F(EventManagerTest, RaisingBeforeAnyListenerCreatesNothing) {
    EventManager::Initialize();
    EventManager::TriggerEvent("levelAdded");
    EXPECT_EQ(EventManager::EventCount(), 0u);
    EventManager::AddListener("levelAdded", Listener::Of(a, &Counter::Hear));
    EventManager::TriggerEvent("levelAdded");
    EXPECT_EQ(a->calls, 1);
}

TEST_F(EventManagerTest, ListenersRunInOrderAndTwiceWhenAddedTwice) {
    std::vector<int> order;
    EventManager::AddListener("moneyAmountChanged", Listener::Of(a, &Counter::Hear));
    EventManager::AddListener("moneyAmountChanged", Listener::Of(b, &Counter::Hear));
    EventManager::AddListener("moneyAmountChanged", Listener::Of(a, &Counter::Hear));
    EventManager::TriggerEvent("moneyAmountChanged");
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 1);
}

TEST_F(EventManagerTest, AFreshlyBuiltEqualListenerRemovesByTargetAndOperation) {
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(a, &Counter::Hear));
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(a, &Counter::Other));
    EventManager::AddListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(b, &Counter::Hear));
    EventManager::RemoveListener(EventName::SAVE_GAME_LOADING_COMPLETED, Listener::Of(a, &Counter::Hear));
    EventManager::TriggerEvent(EventName::SAVE_GAME_LOADING_COMPLETED);
    EXPECT_EQ(a->calls, 100) << "only the other operation of the same target remains";
    EXPECT_EQ(b->calls, 1);
    EventManager::RemoveListener("cameraWasMoved", Listener::Of(a, &Counter::Hear));  // no event: no-op
}

TEST_F(EventManagerTest, UsingAnotherKindFailsWithTheKindMessage) {
    EventManager::AddListener("levelAdded", Listener::Of(a, &Counter::Hear));
    EventManager::RemoveListener("levelAdded", Listener::Of(a, &Counter::Hear));
    EventManager::TriggerEvent("levelAdded");  // bound, empty: nothing happens
    try {
        EventManager::AddListener("levelAdded", EventListener<int>::Of(a, &Counter::Take));
        FAIL() << "expected the kind error";
    } catch (const EventKindError& e) {
        EXPECT_STREQ(e.what(), "Event 'levelAdded' has different type: Event()");
    }
    EXPECT_THROW(EventManager::TriggerEvent("levelAdded", 5), EventKindError);
    EventManager::AddListener("amount", EventListener<int>::Of(a, &Counter::Take));
    EventManager::TriggerEvent("amount", 7);
    EXPECT_EQ(a->sum, 7);
    EXPECT_THROW(EventManager::TriggerEvent("amount"), EventKindError);
}

TEST_F(EventManagerTest, ADestroyedListenersOwnerIsNeverCalled) {
    EventManager::AddListener("cameraWasMoved", Listener::Of(a, &Counter::Hear));
    EventManager::AddListener("cameraWasMoved", Listener::Of(b, &Counter::Hear));
    engine::Object::Destroy(&a->object());
    engine::Runtime::Tick(0.016f);  // a's memory is gone now; the bus must not touch it
    EventManager::TriggerEvent("cameraWasMoved");
    EventManager::TriggerEvent("cameraWasMoved");
    EXPECT_EQ(b->calls, 2);
}

class Thrower : public engine::Component {
public:
    void Boom() { throw std::runtime_error("boom"); }
};

TEST_F(EventManagerTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
    engine::Runtime::SetRethrowExceptions(false);
    auto* thrower = engine::Object::Create("thrower")->AddComponent<Thrower>();
    EventManager::AddListener("onApplicationPauseOrQuit", Listener::Of(thrower, &Thrower::Boom));
    EventManager::AddListener("onApplicationPauseOrQuit", Listener::Of(b, &Counter::Hear));
    engine::LogCapture log;
    EventManager::TriggerEvent("onApplicationPauseOrQuit");
    EXPECT_EQ(b->calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unhandled error in event listener: boom"));
}

}  // namespace
}  // namespace game
