#include "game/ui/top_bar_payment_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/foundation/object_pool.h"
#include "game/services/ads.h"
#include "game/ui/top_bar.h"
#include "game/ui/ui_animations_container.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;

engine::Object& Container() {
    return UIAnimationsContainer::Instance().object();
}

// The coins and crystals on their way: the active pictures under the container.
std::vector<engine::Object*> Flying() {
    std::vector<engine::Object*> flying;
    for (engine::Object* child : Container().children()) {
        if (child->activeSelf() && child->GetComponent<engine::Image>()) flying.push_back(child);
    }
    return flying;
}

int Streams() {
    int streams = 0;
    for (engine::Object* child : Container().children())
        streams += child->GetComponent<TopBarPaymentAnimation>() ? 1 : 0;
    return streams;
}

engine::Vector2 OnScreen(const engine::Object& object, engine::Vector2 local) {
    return engine::UiTree::ToScreen(object)->Apply(local);
}

// From below the view the objects fly long enough to be all in the air at once.
const engine::Vector3 BELOW_THE_VIEW{0, -6, 0};

class PaymentAnimationTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::SetSize(540, 960); }

    // How many objects a stream sends, counted as they take off.
    int Released(CurrencyType currency, bool moreCrystals) {
        TopBarPaymentAnimation::Launch(currency, false, moreCrystals, BELOW_THE_VIEW);
        size_t most = Flying().size();
        for (int frame = 0; frame < 120; ++frame) {
            game.Frames(1);
            most = std::max(most, Flying().size());
        }
        game.Advance(4);
        return static_cast<int>(most);
    }

    GameHarness game;
};

TEST_F(PaymentAnimationTest, StreamsSendTheirCountAndOnlyTheLaunchThatAsksForMoreCrystalsGetsThem) {
    game.Boot();
    EXPECT_EQ(Released(CurrencyType::Money, false), 20);
    EXPECT_EQ(Released(CurrencyType::Crystals, false), 10);
    EXPECT_EQ(Released(CurrencyType::Crystals, true), 40);
    EXPECT_EQ(Released(CurrencyType::Crystals, false), 10);
    EXPECT_EQ(Released(CurrencyType::Money, true), 20);
}

// A reward doubled by an ad flies once the ad has closed, over the game rather than under the ad;
// with no ad on screen there is nothing to wait for.
TEST_F(PaymentAnimationTest, AStreamWaitingForTheAdStartsWhenItClosesOrAtOnceWithoutOne) {
    testing::FakeAdNetwork* network = testing::FakeAdNetwork::Install();
    game.Boot();
    TopBarPaymentAnimation::Launch(CurrencyType::Money, true, false, BELOW_THE_VIEW);
    EXPECT_EQ(Flying().size(), 1u);
    game.Advance(4);

    Ads::Instance().ShowAd([] {}, true);
    ASSERT_TRUE(Ads::Instance().IsOn());
    TopBarPaymentAnimation::Launch(CurrencyType::Money, true, false, BELOW_THE_VIEW);
    TopBarPaymentAnimation::Launch(CurrencyType::Crystals, false, false, BELOW_THE_VIEW);
    game.Advance(2);
    EXPECT_EQ(Flying().size(), 10u);  // only the crystals, which did not wait
    network->WatchToTheEnd();
    game.Frames(2);
    EXPECT_EQ(Flying().size(), 11u);
}

TEST_F(PaymentAnimationTest, AFinishedStreamGivesBackEveryObjectAndIsRemoved) {
    game.Boot();
    const size_t pooled = ObjectPool::Instance().StackSize(PoolType::TopBarPaymentAnimationItem);
    engine::Object* stream =
        engine::Resources::Instantiate(TopBarPaymentAnimation::RESOURCE_NAME, &Container());
    auto* animation = stream->GetComponent<TopBarPaymentAnimation>();
    int finished = 0;
    animation->StartRoutine(animation->Play(
        CurrencyType::Money, [&finished] { ++finished; }, false, std::nullopt));
    // Twenty releases 0.025 s apart, then the stream's 2.5 s: three seconds in all.
    game.Advance(2.95);
    EXPECT_EQ(finished, 0);
    game.Advance(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(ObjectPool::Instance().StackSize(PoolType::TopBarPaymentAnimationItem), pooled);
    game.Frames(1);
    EXPECT_EQ(Streams(), 0);
}

TEST_F(PaymentAnimationTest, ARewardWithoutAPlaceStartsAtTheLastTouch) {
    game.Boot();
    // The camera as it is fitted to a 16:9 screen.
    engine::Camera* camera = engine::Camera::main();
    camera->orthographicSize = 5.0012f;
    camera->transform().SetLocalPosition({0, 1.1989f, -10});
    const engine::Vector2 touch{150, 610};
    engine::Input::PressPointer(engine::Input::MOUSE, touch);
    engine::Input::ReleasePointer(engine::Input::MOUSE, touch);
    game.Frames(1);

    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false);
    ASSERT_EQ(Flying().size(), 1u);
    const engine::Vector2 start = OnScreen(*Flying()[0], {});
    // Within the scatter of 40 units on each axis, which is 20 pixels on this screen.
    EXPECT_NEAR(start.x, touch.x, 24);
    EXPECT_NEAR(start.y, touch.y, 24);
}

// A super block's coins take off from the block, wherever it is in the view and whatever the
// screen's shape: their scatter averaged out, within half a block of it.
TEST_F(PaymentAnimationTest, ObjectsTakeOffFromTheBlockThatPaysThemOnEveryShape) {
    for (auto [width, height] : {std::pair{600, 800}, {540, 960}, {540, 1190}, {540, 1260}, {500, 1300}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        game.Boot();
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Rect view = camera.ViewRect();
        // A block is 92 of the 1080 px the mine is drawn across, and the mine fills the width.
        const float halfBlock = 46.0f / 1080 * static_cast<float>(width);
        for (float down : {0.2f, 0.5f, 0.8f}) {
            for (float x : {-2.1f, 2.1f}) {
                const engine::Vector3 block{x, view.y + view.height * (1 - down), 0};
                constexpr size_t STREAMS = 20;
                for (size_t i = 0; i < STREAMS; ++i)
                    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false, block);
                const std::vector<engine::Object*> first = Flying();
                ASSERT_EQ(first.size(), STREAMS);
                float sumX = 0, sumY = 0;
                for (const engine::Object* object : first) {
                    sumX += OnScreen(*object, {}).x;
                    sumY += OnScreen(*object, {}).y;
                }
                const engine::Vector2 on = camera.WorldToScreenPoint(block);
                EXPECT_NEAR(sumX / STREAMS, on.x, halfBlock) << "x " << x << ", " << down << " down the view";
                EXPECT_NEAR(sumY / STREAMS, on.y, halfBlock) << "x " << x << ", " << down << " down the view";
                game.Advance(4);
            }
        }
    }
}

struct Shape {
    int width, height;
    engine::Vector2 moneyEnd, crystalsEnd;
};

class PaymentEndTest : public PaymentAnimationTest, public ::testing::WithParamInterface<Shape> {};

// The ends follow the shape of the screen in the container's space, and on every shape they land
// on the top bar's amounts.
TEST_P(PaymentEndTest, ObjectsLandOnTheirAmountInTheTopBar) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    game.Boot();
    const engine::Vector2 moneyEnd = TopBarPaymentAnimation::GetEndPosition(CurrencyType::Money);
    const engine::Vector2 crystalsEnd = TopBarPaymentAnimation::GetEndPosition(CurrencyType::Crystals);
    EXPECT_NEAR(moneyEnd.x, GetParam().moneyEnd.x, 0.1);
    EXPECT_NEAR(moneyEnd.y, GetParam().moneyEnd.y, 0.1);
    EXPECT_NEAR(crystalsEnd.x, GetParam().crystalsEnd.x, 0.1);
    EXPECT_NEAR(crystalsEnd.y, GetParam().crystalsEnd.y, 0.1);

    for (auto [end, amount] : {std::pair{moneyEnd, TopBar::Instance().money.Get()},
                               std::pair{crystalsEnd, TopBar::Instance().crystals.Get()}}) {
        const engine::Vector2 landing = OnScreen(Container(), end);
        const engine::Rect rect = engine::RectOf(amount->object()).rect();
        const engine::Vector2 low = OnScreen(amount->object(), {rect.x, rect.y});
        const engine::Vector2 high = OnScreen(amount->object(), {rect.x + rect.width, rect.y + rect.height});
        EXPECT_GT(landing.x, std::min(low.x, high.x)) << amount->object().name();
        EXPECT_LT(landing.x, std::max(low.x, high.x)) << amount->object().name();
        EXPECT_GT(landing.y, std::min(low.y, high.y)) << amount->object().name();
        EXPECT_LT(landing.y, std::max(low.y, high.y)) << amount->object().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PaymentEndTest,
                         ::testing::Values(Shape{600, 800, {-364.4f, 681.2f}, {187.8f, 681.2f}},    // 4:3
                                           Shape{540, 960, {-364.4f, 920.8f}, {187.8f, 920.8f}},    // 16:9
                                           Shape{450, 1000, {-291.9f, 920.8f}, {160.8f, 920.8f}},   // 20:9
                                           Shape{540, 1260, {-291.9f, 920.8f}, {160.8f, 920.8f}}),  // 21:9
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game
