#include "game/foundation/panels_on_screen.h"

#include <utility>

namespace game {

namespace {

struct Answerer {
    PanelsOnScreen* screen = nullptr;
    engine::LifeToken life;
};

Answerer& Current() {
    static Answerer answerer;
    return answerer;
}

PanelsOnScreen* Screen() {
    const Answerer& answerer = Current();
    return answerer.life && answerer.life->alive ? answerer.screen : nullptr;
}

}  // namespace

bool PanelsOnScreen::IsVisible(Panel panelType) {
    const PanelsOnScreen* screen = Screen();
    return screen && screen->IsPanelVisible(panelType);
}

void PanelsOnScreen::Close(Panel panelType) {
    if (PanelsOnScreen* screen = Screen()) screen->TryToClosePanel(panelType);
}

void PanelsOnScreen::Refresh(Panel panelType) {
    if (PanelsOnScreen* screen = Screen()) screen->TryToRefreshPanel(panelType);
}

void PanelsOnScreen::TakeQuestions(PanelsOnScreen& screen, engine::LifeToken life) {
    Current() = {&screen, std::move(life)};
}

}  // namespace game
