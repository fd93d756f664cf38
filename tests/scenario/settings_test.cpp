#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/app/frame_pacing.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/locale/language.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/boosts/block.h"
#include "game/boosts/experience.h"
#include "game/boosts/skill.h"
#include "game/boosts/skills.h"
#include "game/foundation/displayed_amount.h"
#include "game/mine/tunnel.h"
#include "game/mine/worker.h"
#include "game/persistence/languages.h"
#include "game/persistence/player.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/save_game.h"
#include "game/services/sounds.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/settings_panel_ui.h"
#include "game/ui/top_bar.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/ui_animations_container.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

// The icon tag that follows an amount of money in the top bar's text.
const std::string MONEY = " <sprite name=\"Money\">";

std::string Small(const std::string& text) {
    return DisplayedAmount::GetSmallerLetter(text);
}

// Reads x alone, standing for a scale that is the same along both axes.
float Scale(const engine::Object& object) {
    return object.transform().localScale().x;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }

    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game.Frames(1); });
    }
    void OpenPanel() {
        Tap(TopBar::Instance().settingsButton->object());
        game.Advance(0.5);  // slid in
    }
    static SettingsPanelUI& Ui() {
        auto found = engine::Runtime::FindObjectsOfType<SettingsPanelUI>();
        if (found.size() != 1) throw std::logic_error("the settings panel is not open");
        return *found.front();
    }
    // The switches and choices show their state through their picture, so the sprite's name tells
    // what the player sees.
    static std::string SpriteOf(const engine::Button& button) {
        return button.object().GetComponent<engine::Image>()->sprite->name;
    }
    // Copies the current settings, sets the one field and hands the whole set back, so the other
    // settings keep their values.
    static void Change(bool SettingsData::*field, bool value) {
        SettingsData settings = PlayerSettings::Current();
        settings.*field = value;
        PlayerSettings::Change(settings);
    }

    testing::GameHarness game;
};

TEST_F(SettingsTest, EachControlOfThePanelChangesItsSettingAtOnceAndStoresIt) {
    Player::SetMoney(BigInteger(1234567));
    OpenPanel();
    ASSERT_TRUE(PanelManager::Instance().IsPanelVisible(Panel::Settings));
    // Pairs each switch with the field it must change. The button pointers belong to the open
    // panel, so the panel must stay open while they are used.
    const struct {
        engine::Button* button;
        bool SettingsData::*field;
    } switches[] = {
        {Ui().soundEffects.Get(), &SettingsData::soundEffects},
        {Ui().music.Get(), &SettingsData::music},
        {Ui().reducedMotion.Get(), &SettingsData::reducedMotion},
        {Ui().batterySaver.Get(), &SettingsData::batterySaver},
    };
    // The starting value is read, not assumed, so the loop holds for switches that start on and
    // for those that start off.
    for (const auto& s : switches) {
        const bool before = PlayerSettings::Current().*s.field;
        EXPECT_EQ(SpriteOf(*s.button), before ? "ui/switch_on" : "ui/switch_off");
        Tap(s.button->object());
        EXPECT_EQ(PlayerSettings::Current().*s.field, !before) << s.button->object().name();
        EXPECT_EQ(SpriteOf(*s.button), before ? "ui/switch_off" : "ui/switch_on");
    }
    EXPECT_TRUE(engine::FramePacing::batterySaver());

    // Counted before the slider moves: a drag brings many values, and none of them may cause a
    // write of its own.
    const int flushes = game.settingsStore().FlushCount();
    Ui().musicVolume->SetValue(0.3f);  // as a drag along the bar goes
    Ui().musicVolume->SetValue(0.2f);
    EXPECT_FLOAT_EQ(PlayerSettings::Current().musicVolume, 0.2f);
    EXPECT_EQ(game.settingsStore().FlushCount(), flushes);  // written when the panel closes

    // The top bar under the panel rewrites its amounts as the notation changes.
    EXPECT_EQ(TopBar::Instance().money->text, "1.2" + Small("M") + MONEY);
    Tap(Ui().scientific->object());
    EXPECT_EQ(PlayerSettings::Current().numberNotation, NumberNotation::Scientific);
    EXPECT_EQ(TopBar::Instance().money->text, "1.23" + Small("e6") + MONEY);
    EXPECT_EQ(SpriteOf(*Ui().scientific), "ui/button_buy");
    EXPECT_EQ(SpriteOf(*Ui().letters), "ui/button_choice");

    std::vector<std::string> problems;
    // Read while the panel is still open, so this is the write that came with the tap on the
    // notation. It carries the whole set, including the volume of 0.2 that the drag had left
    // unwritten.
    EXPECT_EQ(SettingsData::FromJson(game.settingsStore().Flushed().at("settings"), problems),
              PlayerSettings::Current());

    testing::Tap(engine::Vector2{20, 940}, [this] { game.Frames(1); });  // beside the panel
    EXPECT_FALSE(PanelManager::Instance().IsPanelVisible(Panel::Settings));
}

TEST_F(SettingsTest, SettingsOutliveARestartAndADeletedGame) {
    SettingsData chosen;
    chosen.music = false;
    chosen.soundEffectsVolume = 0.3f;
    chosen.numberNotation = NumberNotation::Scientific;
    chosen.batterySaver = true;
    chosen.textSize = 120;
    chosen.language = "ru";
    PlayerSettings::Change(chosen);
    Player::SetMoney(BigInteger(45000));
    game.Advance(2);  // the game's commit

    game.Relaunch();
    game.Boot();
    EXPECT_EQ(PlayerSettings::Current(), chosen);
    EXPECT_TRUE(engine::FramePacing::batterySaver());
    EXPECT_EQ(engine::Text::textScale(), 1.2f);
    EXPECT_EQ(engine::Language::code(), "ru");
    EXPECT_EQ(engine::Tr("Settings"), "Настройки");
    EXPECT_EQ(TopBar::Instance().money->text, "4.5" + Small("e4") + MONEY);

    SaveGame::ClearSavedGame();
    game.Frames(2);
    EXPECT_TRUE(game.store().Flushed().empty());
    game.Relaunch();
    game.Boot();
    EXPECT_EQ(Player::money(), BigInteger());
    EXPECT_EQ(PlayerSettings::Current(), chosen);
}

// The first start takes the system's language and keeps it; the panel's button then goes through
// every language the game speaks, and each label follows at once.
TEST_F(SettingsTest, TheLanguageComesFromTheSystemFirstAndThenFromThePanel) {
    game.Relaunch();
    setenv("LANGUAGE", "de_AT:fr", 1);
    game.InstallSettings({});
    game.Boot();
    EXPECT_EQ(PlayerSettings::Current().language, "de");
    std::vector<std::string> problems;
    EXPECT_EQ(SettingsData::FromJson(game.settingsStore().Flushed().at("settings"), problems).language, "de");
    setenv("LANGUAGE", "en_US", 1);

    OpenPanel();
    engine::Text* heading = nullptr;
    for (engine::Text* text : Ui().object().GetComponentsInChildren<engine::Text>())
        if (text->object().name() == "Heading") heading = text;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->shownText(), "Einstellungen");
    EXPECT_EQ(Ui().languageLabel->text, "Deutsch");
    std::vector<std::string> seen{PlayerSettings::Current().language};
    for (size_t i = 0; i < LANGUAGES.size(); ++i) {
        Tap(Ui().language->object());
        seen.push_back(PlayerSettings::Current().language);
        EXPECT_EQ(Ui().languageLabel->text, LANGUAGES[LanguageIndex(seen.back())].name);
    }
    EXPECT_EQ(seen.front(), seen.back()) << "round to where it started";
    std::sort(seen.begin(), seen.end() - 1);
    EXPECT_EQ(std::unique(seen.begin(), seen.end() - 1), seen.end() - 1) << "each once";
    Tap(Ui().language->object());  // French, after German
    EXPECT_EQ(heading->shownText(), "Paramètres");

    EXPECT_EQ(Ui().textSizeLabel->shownText(), "100 %");
    Tap(Ui().textSize->object());
    EXPECT_EQ(PlayerSettings::Current().textSize, 120);
    EXPECT_EQ(engine::Text::textScale(), 1.2f);
    Tap(Ui().textSize->object());
    Tap(Ui().textSize->object());
    EXPECT_EQ(PlayerSettings::Current().textSize, 100);
}

TEST_F(SettingsTest, ReducedMotionStopsThePulsesAndTheLevelButtonsSwayButKeepsItsGlow) {
    TopBar& bar = TopBar::Instance();
    engine::Object& levelButton = *bar.levelButton;
    engine::Object& crystalsButton = bar.getFreeCrystals->object();
    // Sets the crystals button pulsing, so that there is a movement for the setting to stop.
    bar.StartOrStopGetFreeCrystalsAnimation(true);
    game.Advance(0.3);  // mid-sway and mid-pulse
    Change(&SettingsData::reducedMotion, true);
    // Read right after the change with no frame between, so the button must be back at its resting
    // place at once, not from the next frame on.
    const engine::Vector2 rest = engine::RectOf(levelButton).anchoredPosition();

    // A pulse asked for while motion is reduced must not show either.
    bar.PulseMoney();
    engine::Color glowBefore = bar.levelButtonText->color;
    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Frames(1);
        // One running maximum over all three objects and all frames: a single frame in which one
        // of them grows is enough to push it above 1.
        largest = std::max({largest, Scale(bar.money->object()), Scale(levelButton), Scale(crystalsButton)});
        ASSERT_EQ(engine::RectOf(levelButton).anchoredPosition(), rest) << frame;
    }
    EXPECT_EQ(largest, 1);
    EXPECT_NE(bar.levelButtonText->color, glowBefore);  // the label still glows

    Change(&SettingsData::reducedMotion, false);
    // The pulses must take up again by themselves; nothing restarts them here.
    game.Advance(0.35);
    EXPECT_GT(Scale(levelButton), 1.05f);
    EXPECT_GT(Scale(crystalsButton), 1.05f);
    EXPECT_NE(engine::RectOf(levelButton).anchoredPosition(), rest);
}

TEST_F(SettingsTest, WithReducedMotionTheDrillBitStaysStillWhileItWorks) {
    // Gives the wallet enough for the worker's price of 10.
    Player::SetMoney(BigInteger(1000));
    engine::Runtime::FindObjectsOfType<Tunnel>().front()->EmployWorker(BigInteger(10));
    Change(&SettingsData::reducedMotion, true);
    int workingFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.Frames(1);
        for (Worker* worker : engine::Runtime::FindObjectsOfType<Worker>()) {
            // The bit has to keep still while the worker drills, so idle frames are left out and
            // not counted.
            if (!worker->isWorking()) continue;
            ++workingFrames;
            ASSERT_EQ(worker->vortex->transform().localPosition(), engine::Vector3{}) << frame;
        }
    }
    // Without this the loop above would also pass if the worker had never started to drill.
    EXPECT_GT(workingFrames, 30);

    // The counterpart: with motion back on, the bit must leave its place at least once within 600
    // frames. This shows that the stillness above came from the setting.
    Change(&SettingsData::reducedMotion, false);
    bool jittered = false;
    for (int frame = 0; frame < 600 && !jittered; ++frame) {
        game.Frames(1);
        for (Worker* worker : engine::Runtime::FindObjectsOfType<Worker>())
            jittered = jittered || worker->vortex->transform().localPosition() != engine::Vector3{};
    }
    EXPECT_TRUE(jittered);
}

TEST_F(SettingsTest, WithReducedMotionAStreamIsOneCoinFadingOnTheAmount) {
    Change(&SettingsData::reducedMotion, true);
    // The start lies far from the amount, so a coin that still travelled would be caught by the
    // position check in the first frame.
    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false, engine::Vector3{0, -6, 0});
    std::vector<engine::Object*> shown;
    // Above any alpha a colour has, so the first comparison passes and the later ones allow no
    // brightening.
    float lastAlpha = 2;
    for (int frame = 0; frame < 40; ++frame) {
        shown.clear();
        for (engine::Object* child : UIAnimationsContainer::Instance().object().children())
            if (child->activeSelf() && child->GetComponent<engine::Image>()) shown.push_back(child);
        ASSERT_EQ(shown.size(), 1u) << frame;
        EXPECT_EQ(engine::RectOf(*shown[0]).anchoredPosition(),
                  TopBarPaymentAnimation::GetEndPosition(CurrencyType::Money));
        const float alpha = shown[0]->GetComponent<engine::Image>()->color.a;
        EXPECT_LE(alpha, lastAlpha);
        lastAlpha = alpha;
        game.Frames(1);
    }
    EXPECT_LT(lastAlpha, 0.5f);
    // Once the coin has faded, the animation must remove itself and not stay behind in the scene.
    game.Advance(1);
    EXPECT_TRUE(engine::Runtime::FindObjectsOfType<TopBarPaymentAnimation>().empty());
}

// Every moment that exists asks for its sound exactly once, whatever it sets moving.
TEST(SoundsTest, EachMomentAsksForItsSoundOnce) {
    testing::GameHarness game;
    testing::FakeAdNetwork* network = testing::FakeAdNetwork::Install();
    game.Boot();
    // Compared as a whole map in most steps, so an unexpected sound fails the test just as a
    // missing or repeated one does.
    std::map<std::string, int> asked;
    // Set after the boot, so whatever the start asks for is not counted. The listener writes into
    // `asked` by reference.
    engine::Audio::SetRequestListener([&](std::string_view name) { ++asked[std::string(name)]; });
    // Gives exactly the points the current level needs, opens the panel and lets it slide in. The
    // level is read at each call, so it also works after an earlier level-up.
    const auto openLevelPanel = [&] {
        Player::SetExperience(Experience::GetPointsRequiredForAddingLevel(Player::level()));
        engine::Runtime::FindObjectsOfType<LevelPanel>().front()->ShowPanel();
        game.Advance(0.5);
        return engine::Runtime::FindObjectsOfType<LevelPanelUI>().front();
    };
    const auto tap = [&](const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [&] { game.Frames(1); });
    };

    tap(openLevelPanel()->take->object());
    game.Advance(4);  // the coins have landed
    // A stream of several coins still asks for its landing sound once.
    EXPECT_EQ(asked, (std::map<std::string, int>{{"level_up", 1}, {"coins_landed", 1}}));

    asked.clear();
    game.Advance(2);  // an ad has loaded
    tap(openLevelPanel()->doubleIt->object());
    ASSERT_TRUE(network->IsShowing());
    network->WatchToTheEnd();
    game.Advance(4);
    EXPECT_EQ(asked, (std::map<std::string, int>{{"ad_rewarded", 1}, {"level_up", 1}, {"coins_landed", 1}}));

    // A player's strokes knock on a block until the last one breaks it; the knock and the break
    // are its tier's.
    asked.clear();
    Block* block = nullptr;
    // Super blocks are passed over, and the last ordinary block found is used.
    for (Block* candidate : engine::Runtime::FindObjectsOfType<Block>())
        if (!candidate->WasDestroyed() && !candidate->isSuper) block = candidate;
    ASSERT_NE(block, nullptr);
    // Read before the strokes, since the sounds' names are built from it after the block is gone.
    const int32_t tier = block->unitsOfWorkRequired();
    int strokes = 0;
    // The limit of 100 ends the loop if a block never breaks; the comparison with the expected
    // sounds then fails.
    while (!block->WasDestroyed() && strokes < 100) {
        block->AddUnitsOfWork(true);
        ++strokes;
    }
    std::map<std::string, int> expected{{Sounds::BlockBrokenName(tier), 1}};
    // The last stroke breaks, the ones before it knock: four strokes give three knocks and one
    // break. A block that breaks at the first stroke gets no entry at all, because an entry of 0
    // would make the maps differ.
    if (strokes > 1) expected[Sounds::BlockCrackedName(tier)] = strokes - 1;
    EXPECT_EQ(asked, expected);

    asked.clear();
    TopBarPaymentAnimation::Launch(CurrencyType::Crystals, false, true, engine::Vector3{0, -6, 0});
    game.Advance(4);
    SettingsData quiet = PlayerSettings::Current();
    quiet.reducedMotion = true;
    quiet.soundEffects = false;  // a switched-off sound is still asked for; the mixer stays quiet
    PlayerSettings::Change(quiet);
    // With motion reduced, the stream is a single coin that does not travel, and it must still ask
    // for its landing sound once.
    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false, engine::Vector3{0, -6, 0});
    game.Advance(2);
    EXPECT_EQ(asked, (std::map<std::string, int>{{"crystals_landed", 1}, {"coins_landed", 1}}));

    asked.clear();
    Player::SetMoney(BigInteger(1000));
    engine::Runtime::FindObjectsOfType<Tunnel>().front()->EmployWorker(BigInteger(10));
    // Checked without running a frame, so the purchase has to ask for its sound at once.
    EXPECT_EQ(asked, (std::map<std::string, int>{{"purchase", 1}}));

    // A skill sounds once as it fires, however many blocks the bomb then breaks.
    for (const SkillType type : {SkillType::Bomb, SkillType::MidasTouch, SkillType::SuperSpeed}) {
        asked.clear();
        Skills::Instance().SkillOf(type)->Use();
        game.Advance(8);
        // Looks at this one name, since the blocks a skill breaks ask for sounds of their own. A
        // name never asked for reads as 0 and fails.
        EXPECT_EQ(asked["skill_fired"], 1) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace game
