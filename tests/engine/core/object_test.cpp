#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

// Shared by every Hooks instance, so it shows the order across objects as well as within one.
std::vector<std::string> calls;

class Hooks : public Copyable<Hooks> {
public:
    std::string tag = "h";
    Ref<Object> partner;

    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
    // Lets a copy's partner follow the copied tree instead of still pointing into the original.
    void RemapReferences(const CloneMap& map) override { map.Remap(partner); }
};

// Overrides no hook.
class Still : public Component {};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Runtime::SetRethrowExceptions(true);
        calls.clear();
    }
    void TearDown() override { Runtime::Reset(); }
};

// Awake and OnEnable run inside AddComponent and Start waits for the first tick. The second tick
// has no Start, and Destroy runs its two hooks without a tick.
TEST_F(ObjectTest, HooksRunInOrderAcrossFrames) {
    Object* o = Object::Create("o");
    o->AddComponent<Hooks>();
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    Runtime::Tick(0.016f);
    Runtime::Tick(0.016f);
    Object::Destroy(o);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate",
                                               "h.Update", "h.LateUpdate", "h.OnDisable", "h.OnDestroy"}));
}

TEST_F(ObjectTest, DeferredActivationEnablesEveryoneBeforeAnyStart) {
    {
        // While this guard lives no hook runs, so the tags set below are in place before Awake
        // records them. Its scope has to close before the tick.
        Runtime::DeferActivation defer;
        Object::Create("a")->AddComponent<Hooks>()->tag = "a";
        Object::Create("b")->AddComponent<Hooks>()->tag = "b";
        EXPECT_TRUE(calls.empty());
    }
    Runtime::Tick(0.016f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                        "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Components start in different frames, some update and some leave the passes; those that run
// still do so in the order they were made.
TEST_F(ObjectTest, FrameHooksKeepTheOrderOfCreationWhateverTheStartOrder) {
    Object* late = Object::Create("late");
    late->SetActive(false);
    late->AddComponent<Hooks>()->tag = "a";
    late->AddComponent<Still>();
    Object* early = Object::Create("early");
    early->AddComponent<Still>();
    early->AddComponent<Hooks>()->tag = "b";
    Hooks* c = early->AddComponent<Hooks>();
    c->tag = "c";
    Runtime::Tick(0.016f);
    c->SetEnabled(false);
    Runtime::Tick(0.016f);
    calls.clear();
    late->SetActive(true);
    c->SetEnabled(true);
    Runtime::Tick(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "c.OnEnable", "a.Start", "a.Update",
                                               "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                               "c.LateUpdate"}));
}

// A Start that wakes another object: what comes later in creation order starts in the same pass,
// what came before waits for the next frame's.
TEST_F(ObjectTest, AStartWakesLaterComponentsAtOnceAndEarlierOnesNextFrame) {
    class Waker : public Component {
    public:
        std::vector<Object*> wake;
        void Start() override {
            calls.push_back("w.Start");
            for (Object* o : wake) o->SetActive(true);
        }
    };
    Object* before = Object::Create("before");
    before->SetActive(false);
    before->AddComponent<Hooks>()->tag = "a";
    Waker* waker = Object::Create("waker")->AddComponent<Waker>();
    Object* after = Object::Create("after");
    after->SetActive(false);
    after->AddComponent<Hooks>()->tag = "c";
    waker->wake = {before, after};
    Runtime::Tick(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"w.Start", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable",
                                               "c.Start", "c.Update", "c.LateUpdate"}));
    calls.clear();
    Runtime::Tick(0.016f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

// Destroying the parent empties references to it and to its child's component at once. Both
// objects still count until the tick ends, and only then are they freed.
TEST_F(ObjectTest, DestroyIsImmediateForRefsAndFreesAtTheEndOfTheFrame) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    Hooks* hooks = child->AddComponent<Hooks>();
    Ref<Object> parentRef(parent);
    Ref<Hooks> hooksRef(hooks);
    Object::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(hooksRef);
    EXPECT_TRUE(hooksRef == nullptr);
    // An emptied reference throws when it is followed, even though the memory has not been
    // released yet.
    EXPECT_THROW((void)hooksRef->tag, DestroyedObjectError);
    EXPECT_EQ(Runtime::ObjectCount(), 2u);
    Runtime::Tick(0.016f);
    EXPECT_EQ(Runtime::ObjectCount(), 0u);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Object* holder = Object::Create("templates");
    holder->SetActive(false);
    Object* original = Object::Create("block", holder);
    Object* inner = Object::Create("inner", original);
    auto* hooks = original->AddComponent<Hooks>();
    hooks->tag = "t";
    // One reference points inside the copied tree and the other, set below, outside it; only the
    // first should change in the copy.
    hooks->partner = Ref<Object>(inner);
    inner->transform().SetLocalPosition({3, 4, 0});
    inner->transform().SetLocalScale({2, 2, 1});
    inner->transform().SetLocalRotation(30);
    Object* outside = Object::Create("outside");
    inner->AddComponent<Hooks>()->partner = Ref<Object>(outside);
    EXPECT_TRUE(calls.empty()) << "templates under an inactive holder never wake";

    // The copy is made without the inactive holder as its parent, so its hooks run straight away.
    Object* copy = Object::Instantiate(*original);
    auto* copied = copy->GetComponent<Hooks>();
    ASSERT_NE(copied, hooks);
    EXPECT_EQ(copied->tag, "t");
    EXPECT_EQ(copied->partner.Get(), copy->Find("inner"));
    EXPECT_EQ(copy->Find("inner")->GetComponent<Hooks>()->partner.Get(), outside);
    const Transform& copiedInner = copy->Find("inner")->transform();
    EXPECT_EQ(copiedInner.localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(copiedInner.localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(copiedInner.localRotation(), 30);
    // The outer object wakes fully before the inner one, whose Hooks keeps the default tag "h".
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable", "h.Awake", "h.OnEnable"}));
}

TEST_F(ObjectTest, FindObjectsOfTypeSkipsInactiveAndDead) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Object* c = Object::Create("c");
    a->AddComponent<Hooks>();
    b->AddComponent<Hooks>();
    c->AddComponent<Hooks>();
    b->SetActive(false);
    // No tick follows, so c is destroyed but not yet freed when the search runs.
    Object::Destroy(c);
    auto found = Runtime::FindObjectsOfType<Hooks>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), a);
}

// The old scene's object must go and the new one's appear, while the keeper stays. The keeper
// carries no Hooks, so it is missing from the names and checked through alive().
TEST_F(ObjectTest, SceneLoadReplacesTheSceneButKeepsSurvivors) {
    SceneManager::Register(0, [] { Object::Create("splash")->AddComponent<Hooks>()->tag = "splash"; });
    SceneManager::Register(1, [] { Object::Create("game")->AddComponent<Hooks>()->tag = "game"; });
    SceneManager::LoadScene(0);
    Runtime::Tick(0.016f);
    Object* keeper = Object::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    auto operation = SceneManager::LoadSceneAsync(1);
    Runtime::Tick(0.016f);
    // The asynchronous load is still pending after one tick and done after the second.
    EXPECT_FALSE(operation->isDone);
    Runtime::Tick(0.016f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    std::vector<std::string> names;
    for (auto* h : Runtime::FindObjectsOfType<Hooks>()) names.push_back(h->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"game"}));
    EXPECT_TRUE(keeper->alive());
}

TEST_F(ObjectTest, WorldPositionFollowsParentScaleAndRotation) {
    Object* parent = Object::Create("parent");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalRotation(90);
    Object* child = Object::Create("child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (1, 2) to (1, 4).
    const Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    // The way back: (3, 2) less (1, 2) is (2, 0), turned back to (0, -2) and halved to (0, -1).
    child->transform().SetPosition({3, 2, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, -1, 1e-5);
}

// The dead object is used before the tick, while its pointer still refers to existing memory. Each
// attempt to attach to it throws.
TEST_F(ObjectTest, NothingCanBeAttachedToADestroyedObject) {
    Object* dead = Object::Create("dead");
    Object* other = Object::Create("other");
    Object::Destroy(dead);
    EXPECT_THROW(Object::Create("child", dead), DestroyedObjectError);
    EXPECT_THROW(other->SetParent(dead), DestroyedObjectError);
    EXPECT_THROW(dead->AddComponent<Hooks>(), DestroyedObjectError);
    Runtime::Tick(0.016f);
    // The refused SetParent left the other object without a parent, and it outlives the frame that
    // frees the dead one.
    EXPECT_EQ(other->parent(), nullptr);
}

}  // namespace
}  // namespace engine
