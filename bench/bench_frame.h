#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"
#include "engine/world/world_drawable.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/scenes/scenes.h"

namespace bench {

constexpr float FRAME = 1.0f / 60;

// One frame's drawing as the application does it, into any renderer.
inline void DrawFrame(engine::Renderer& renderer) {
    renderer.Clear(engine::Color::FromRgb(0x241810));
    engine::WorldDrawable::DrawAll(renderer);
    engine::Canvas::DrawScreenCanvases(renderer);
    renderer.Present();
}

// One frame's work without drawing: the updates, routines and tweens, and the interface's layout
// walk that hit testing needs every frame, into `nodes`.
inline void TickWithoutDrawing(std::vector<engine::UiNode>& nodes) {
    engine::Runtime::Tick(FRAME);
    for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder()) {
        nodes.clear();
        engine::UiTree::Collect(*canvas, nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}

// A mine as a store holds it: `open` tunnels, tunnel i (from 0) with the drill record
// `workerOf(i)` ("null" for none), one locked tunnel at the bottom, and the player at `level`.
inline engine::MemoryPreferences::Table StoredMine(int open, const std::function<std::string(int)>& workerOf,
                                                   const std::string& level) {
    std::string tunnels;
    for (int i = 0; i < open; ++i)
        tunnels += R"({"state":0,"unlockingStartedAt":"2026-03-01T10:00:00Z","worker":)" + workerOf(i) + "},";
    tunnels += R"({"state":2,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null})";
    engine::MemoryPreferences::Table table;
    auto put = [&table](const char* key, const std::string& text) {
        table[game::SaveGameData::EntryName(key)] = game::SaveEntryFormat::Encode(text);
    };
    put("savedAt", "12/23/2026 08:00:00");
    put("level", level);
    put("tunnels", R"({"tunnels":[)" + tunnels + "]}");
    return table;
}

// The game scene at 540x960 on a store in memory holding `stored`, with the command line's
// `settings`, after its first frame, in which the start-up chain runs. A clean engine, with every
// system of the frame in place.
inline void LoadGameScene(engine::MemoryPreferences::Table stored = {},
                          const std::map<std::string, std::string>& settings = {}) {
    engine::Engine::Reset();
    engine::Screen::SetSize(540, 960);
    for (const auto& [name, value] : settings) engine::Settings::Set(name, value);
    engine::PreferencesStore::Install(std::make_unique<engine::MemoryPreferences>(std::move(stored)));
    game::Scenes::Register();
    engine::SceneManager::LoadScene(game::Scenes::GAME);
    engine::SceneManager::ProcessPending();
    engine::Runtime::Tick(FRAME);
}

}  // namespace bench
