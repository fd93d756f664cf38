#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// One pose of the tutorial's hand. `position` is where the fingertip is: in its container's units
// for the hand in the mine, in canvas units from its anchor for the hand on the interface.
struct HandPose {
    engine::Vector2 position;
    // Degrees, counter-clockwise; 0 points the finger straight up.
    float rotation = 0;
    float scale = 1;
    float alpha = 1;
};

struct HandKeyframe {
    float time = 0;
    HandPose pose;
};

// One looping gesture of the hand at what the player should touch next: a tap on a button, a
// sweep over blocks.
struct HandAnimationState {
    std::string name;
    // Where an interface hand is anchored in its container; its poses are measured from there.
    engine::Vector2 anchor{0.5f, 0.5f};
    // In time order, the first at 0; the loop lasts until the last one and starts over.
    std::vector<HandKeyframe> keyframes;
    // The moment of the loop held still while motion is reduced: the finger on its target.
    float restTime = 0;
};

// Plays the gestures of a tutorial hand on the object it sits on. The hand keeps the player's
// pace whatever the game's: its clock is real time, so super speed does not hurry it.
class TutorialHandAnimator : public engine::Copyable<TutorialHandAnimator> {
public:
    std::vector<HandAnimationState> states;

    // Starts the state of that name from its beginning and poses the hand at once, so that the
    // frame it appears in already shows it in place. A name no state has is a fault of the
    // hand's resource and throws.
    void Play(std::string_view stateName);
    // The state playing, or null before the first Play.
    const HandAnimationState* currentState() const;
    // Real seconds since the state started.
    float stateTime() const { return _time; }

    // The pose `seconds` into a state's loop, eased between the keyframes around it.
    static HandPose Sample(const HandAnimationState& state, float seconds);

    void Update() override;

private:
    void Apply(const HandAnimationState& state, const HandPose& pose);

    int _state = -1;
    float _time = 0;
};

}  // namespace game
