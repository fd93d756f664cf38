#pragma once

namespace game {

// The game scene's screen canvases, one per layer, drawn and hit from the lowest to the highest
// sorting order. Each subsystem builds its own canvas at its layer, so a panel always covers the
// main screen, the banner and the ad card cover panels, and the test panel covers everything
// but the cover that fades the game in.
struct ScreenLayer {
    // Bottom buttons, skill buttons, the double-income display, power-up bar, camera buttons.
    static constexpr int MAIN_SCREEN = 0;
    static constexpr int TOP_BAR = 10;
    // The running power-up's bar, hung on the top bar's lower edge.
    static constexpr int POWER_UP_BAR = 12;
    // The tutorial while its hand points at the top bar's level button: over the bar, beneath
    // the level panel that the button opens.
    static constexpr int TUTORIAL_BENEATH_PANELS = 15;
    // The tutorial's skip button, over the main screen and beneath every panel.
    static constexpr int TUTORIAL_SKIP = 16;
    // Every panel controller's object, in the order their panels stack.
    static constexpr int PANELS = 20;
    // Coins and crystals flying to the top bar, over the panel that paid them.
    static constexpr int PAYMENT_ANIMATIONS = 25;
    static constexpr int TUTORIAL = 30;
    static constexpr int BANNER = 40;
    static constexpr int AD = 50;
    // One-line notices such as a save that cannot be written.
    static constexpr int NOTICES = 60;
    static constexpr int TEST_PANEL = 70;
    // The cover the game fades in from, for its first moment.
    static constexpr int FADER = 80;
};

}  // namespace game
