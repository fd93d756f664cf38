#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_game_data.h"
#include "game/ui/panel_manager.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"

namespace game::testing {

// The game booted headless on a screen of a chosen shape, with what a player would use to look at
// the mine and tap it.
class MineTest : public ::testing::Test {
protected:
    // `settings` are the command line's `--set` values.
    void Boot(int width = 540, int height = 960, const std::map<std::string, std::string>& stored = {},
              const std::map<std::string, std::string>& settings = {}) {
        game.reset();
        game = std::make_unique<GameHarness>(GameHarness::Entries(stored));
        engine::Screen::SetSize(width, height);
        for (const auto& [name, value] : settings) engine::Settings::Set(name, value);
        if (withAdNetwork) {
            network = FakeAdNetwork::Install();
            network->rewardedAnswer = rewardedAnswer;
            network->bannerAnswer = bannerAnswer;
        }
        game->Boot();
        // A stored game greets the player with the offline-income panel; the mine's tests look behind it.
        PanelManager::Instance().TryToClosePanel(Panel::OfflineIncome);
    }

    static TunnelsManager& Mine() { return TunnelsManager::Instance(); }

    // An object below the mine's root by the names on the way, "Tunnel 2/Locked/Buy with money";
    // null when any of them is missing or destroyed.
    static engine::Object* Find(const std::string& path) {
        engine::Object* at = &Mine().object();
        size_t from = 0;
        while (at && from <= path.size()) {
            const size_t slash = path.find('/', from);
            const std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            engine::Object* next = nullptr;
            for (engine::Object* child : at->children()) {
                if (child->alive() && child->name() == name) next = child;
            }
            at = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }
    static bool Shown(const std::string& path) {
        engine::Object* object = Find(path);
        return object && object->activeInHierarchy();
    }
    static engine::Button* ButtonAt(const std::string& path) {
        engine::Object* object = Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        engine::Object* object = Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }

    // A finger put down on the centre of the widget and lifted a frame later.
    void Tap(const std::string& path) {
        engine::Object* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }
    void Tap(const engine::Object& object) {
        const auto toScreen = engine::UiTree::ToScreen(object);
        ASSERT_TRUE(toScreen) << object.name() << " is not on a canvas";
        const engine::Vector2 centre = toScreen->Apply(engine::RectOf(object).rect().Center());
        engine::Input::PressPointer(1, centre);
        game->Frames(1);
        engine::Input::ReleasePointer(1, centre);
        game->Frames(1);
    }

    // The text of the tunnels' record as the store holds it, once the texts saved for later are in.
    std::string StoredTunnels() const {
        SaveGame::WriteLaterStrings();
        auto stored = game->store().Get(SaveGameData::EntryName("tunnels"));
        return stored ? SaveEntryFormat::Decode(*stored).text.value_or("") : "";
    }

    std::unique_ptr<GameHarness> game;
    // Set before booting for an ad network that the test answers for.
    bool withAdNetwork = false;
    FakeAdNetwork::Answer rewardedAnswer = FakeAdNetwork::Answer::Fill;
    FakeAdNetwork::Answer bannerAnswer = FakeAdNetwork::Answer::Fill;
    FakeAdNetwork* network = nullptr;
};

}  // namespace game::testing
