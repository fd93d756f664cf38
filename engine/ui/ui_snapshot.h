#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Object;
struct UiNode;

// The interface as a player sees it at one moment, as data: every shown button and text with
// its path, where it is on the screen, what it says and whether a tap would press it. Tools and
// end-to-end tests read it (--dump-ui) and scripts press buttons by path through it.
//
// Paths are object names joined with '/'. On a screen canvas they start at the canvas' own
// object ("Top bar/Money"), wherever that object sits: the canvas is its own space. On a world
// canvas they start at the top of the world hierarchy that holds the canvas ("Mine/Tunnel 2/
// Canvas/Locked/Buy with money"), because the world objects around it are what tell the copies
// apart (every tunnel carries the same canvas).
//
// Shown: active in the hierarchy, under a drawn canvas, not faded out by an alpha group, and with
// some of its rectangle on the screen (inside its masks). Rectangles are the visible part's box
// in screen fractions, 0 to 1 from the top left (y down, as the script's taps). The screen is the
// part of the window the game is played in (Screen): the whole window, or the column of a wide
// one, whose place in the window the dump gives for tools that read screenshots.
//
// Pictures are what is drawn from the art: the shown images of the canvases and the sprites of
// the world on the screen, each with its art's name. A world picture's path is its object's names
// from the top of the world hierarchy; world pictures and world canvases' images carry the order
// in which the world is drawn (higher over lower; equal orders in order of creation).
class UiSnapshot {
public:
    struct Widget {
        enum class Kind { Button, Text };
        Kind kind = Kind::Text;
        std::string path;
        Rect rect;             // screen fractions
        std::string text;      // markup stripped; inline pictures read as "[Name]"
        std::string richText;  // as written; a button's are its labels' in order, one per line
        // Buttons: taking taps (the button's own switch, and its component enabled).
        bool interactable = false;
        // Buttons: interactable, and a tap at the centre of `rect` reaches this button.
        bool pressable = false;
        // Buttons: what a tap at the centre reaches instead, when something else takes it.
        std::string coveredBy;
        // Texts: the English message behind a translated one (empty when it is shown as it is),
        // the whole rectangle, and where the text is drawn in it, in screen fractions: a text
        // drawn past its rectangle is too big for it.
        std::string message;
        Rect box;
        Rect drawn;
    };

    struct Picture {
        std::string path;
        Rect rect;           // screen fractions
        std::string sprite;  // the art's name
        std::optional<int> worldOrder;
    };

    static UiSnapshot Take();

    // Buttons first to last in draw order (lowest first), then texts the same way.
    const std::vector<Widget>& widgets() const { return _widgets; }
    std::vector<const Widget*> FindButtons(std::string_view path) const;

    // {"screen": {"width", "height"}, "window": {"width", "height", "screenX", "screenY"},
    //  "buttons": [...], "texts": [...], "pictures": [...]}, two-space indented.
    std::string ToJson() const;
    // False, with an error line, when the file cannot be written.
    bool WriteTo(const std::string& path) const;

    // The object's path by the rule above; its bare name when it is not under a canvas.
    static std::string PathOf(const Object& object);
    // The words of a rich text without its markup.
    static std::string PlainText(std::string_view richText);

private:
    // The canvas' buttons and pictures go straight in, its texts into `texts` (listed after every
    // button).
    void TakeCanvas(const std::vector<UiNode>& nodes, const Rect& screen, std::optional<int> worldOrder,
                    std::vector<Widget>& texts);
    void TakeWorldSprites(const Camera& camera, const Rect& screen);

    std::vector<Widget> _widgets;
    std::vector<Picture> _pictures;
    PixelRect _screen;
    int _windowWidth = 0;
    int _windowHeight = 0;
};

}  // namespace engine
