#include "game/foundation/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {
namespace {

// Writes what it heard into a shared log, and can change the subscriptions while it hears.
class Hearer : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> alsoDo;
    void Hear(int value) {
        log->push_back(name + std::to_string(value));
        if (alsoDo) alsoDo();
    }
};

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    Hearer* Make(const std::string& name) {
        auto* hearer = engine::Object::Create(name)->AddComponent<Hearer>();
        hearer->log = &log;
        hearer->name = name;
        return hearer;
    }
    static EventListener<int> Of(Hearer* hearer) { return EventListener<int>::Of(hearer, &Hearer::Hear); }

    std::vector<std::string> log;
    Notification<int> fact;
};

TEST_F(NotificationTest, StagesComeInOrderWhoeverSubscribedFirst) {
    fact.Subscribe(Of(Make("report")), ListenerStage::Report);
    fact.Subscribe(Of(Make("show")), ListenerStage::Show);
    fact.Subscribe(Of(Make("store")), ListenerStage::Store);
    fact.Subscribe(Of(Make("a")));
    fact.Subscribe(Of(Make("b")));
    fact.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "store1", "show1", "report1"}));
}

TEST_F(NotificationTest, ChangesWhileBeingToldTakeEffectAsTheyShould) {
    Hearer* first = Make("first");
    Hearer* removed = Make("removed");
    Hearer* late = Make("late");
    Hearer* store = Make("store");
    bool changed = false;
    first->alsoDo = [&] {
        if (changed) return;
        changed = true;
        fact.Unsubscribe(Of(removed));
        // A newcomer of an earlier stage than one still to be told waits for the next time.
        fact.Subscribe(Of(late));
    };
    fact.Subscribe(Of(first));
    fact.Subscribe(Of(removed));
    fact.Subscribe(Of(store), ListenerStage::Store);
    fact.Invoke(1);
    fact.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "store1", "first2", "late2", "store2"}));
}

TEST_F(NotificationTest, AFunctionIsHeardWhileItsOwnerLives) {
    static int heard = 0;
    heard = 0;
    engine::Object* owner = engine::Object::Create("owner");
    fact.Subscribe(EventListener<int>::Of([](int value) { heard += value; }, owner->Token()));
    fact.Invoke(2);
    engine::Object::Destroy(owner);
    engine::Runtime::Tick(0.016f);
    fact.Invoke(3);
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace game
