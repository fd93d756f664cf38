/*
 * Checks that a registered factory runs anew for each instance, under the given parent, and that
 * an unregistered name throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

class Offer : public Copyable<Offer> {
public:
    int amount = 0;
    int amountAtAwake = -1;
    void Awake() override { amountAtAwake = amount; }
};

class ResourcesTest : public PresentationTest {
protected:
    // A factory may capture a test's locals by reference, so none may stay registered for the next
    // test.
    void TearDown() override {
        Resources::Clear();
        PresentationTest::TearDown();
    }
};

TEST_F(ResourcesTest, EachInstanceIsFreshUnderItsParentAndWokenAfterItsFactory) {
    int built = 0;
    Resources::Register("Animations/Offer", [&built](Object* parent) {
        ++built;
        Object* root = Object::Create("Offer", parent);
        root->AddComponent<Offer>()->amount = 20;
        return root;
    });
    Object* container = Object::Create("Container");
    Object* first = Resources::Instantiate("Animations/Offer", container);
    // The first copy goes to 80, while the second must still come out with 20.
    first->GetComponent<Offer>()->amount *= 4;
    Object* second = Resources::Instantiate("Animations/Offer", container);

    EXPECT_EQ(built, 2);
    EXPECT_EQ(first->parent(), container);
    EXPECT_EQ(container->ChildCount(), 2u);
    EXPECT_EQ(second->GetComponent<Offer>()->amount, 20);
    // Awake ran after the factory had set the amount; an earlier call would have stored 0, and no
    // call would leave -1.
    EXPECT_EQ(second->GetComponent<Offer>()->amountAtAwake, 20);
}

TEST_F(ResourcesTest, AnUnknownNameIsAProgrammingError) {
    EXPECT_FALSE(Resources::IsRegistered("Panels/Level"));
    EXPECT_THROW(Resources::Instantiate("Panels/Level"), std::logic_error);
}

}  // namespace
}  // namespace engine
