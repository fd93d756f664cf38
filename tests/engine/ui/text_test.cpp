#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

class TextTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = Ui::CreateCanvas("Canvas");
        label = Ui::CreateText(&canvas->object(), "Money", "1.2K", 40, {400, 80});
    }
    void Draw() {
        renderer.Clear({});
        canvas->Draw(renderer);
        renderer.Present();
    }

    SurfaceRenderer renderer{540, 960};
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, ThePictureIsRebuiltOnlyWhenTheTextOrItsStyleChanges) {
    Draw();
    Draw();
    EXPECT_EQ(label->rebuildCount(), 1);

    label->color = Color{1, 0, 0, 0.5f};                           // tinted when drawn
    label->object().transform().SetLocalScale({1.25f, 1.25f, 1});  // scaled when drawn
    Draw();
    EXPECT_EQ(label->rebuildCount(), 1);

    label->text = "1.3K";
    Draw();
    EXPECT_EQ(label->rebuildCount(), 2);
    label->fontSize = 50;
    Draw();
    EXPECT_EQ(label->rebuildCount(), 3);

    // Colours of its own are drawn into the picture, so the widget's colour is too.
    label->text = "<color=green>+5</color> 1.3K";
    Draw();
    label->color = Color{0, 0, 1, 1};
    Draw();
    EXPECT_EQ(label->rebuildCount(), 5);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheTextAndWrapsIntoLines) {
    const Vector2 one = label->PreferredSize();
    EXPECT_GT(one.x, 40);
    EXPECT_GT(one.y, 30);
    label->text = "1.2K 1.2K";
    EXPECT_GT(label->PreferredSize().x, 2 * one.x);
    label->text = "1.2K\n1.2K";
    EXPECT_NEAR(label->PreferredSize().x, one.x, 1);
    EXPECT_GT(label->PreferredSize().y, 1.8f * one.y);
}

}  // namespace
}  // namespace engine
