#pragma once
// What an animator state looks like on screen: the scenes' states are named for what they do (a panel sliding up or
// down, a fade, a curtain, a pan, a giggle, cut-scene and portrait pictures), and the renderer draws that meaning
// over the state's length from the scene file. Pure functions of the state and the time spent in it.

#include "platform/Visuals.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::sdl {

// An offset and scale about the object's centre, and an opacity, applied to the object and everything below it.
struct Look {
    float dx = 0, dy = 0;
    float scale = 1;
    float alpha = 1;
    friend bool operator==(const Look&, const Look&) = default;
};

// `elapsed` is the time since the state was entered, `length` the state's length (0: at its end at once).
// `rect` is the object's laid-out rectangle, `parent` its parent's, `screen` the whole screen.
Look LookOf(std::string_view objectName, std::string_view state, float elapsed, float length, const Rect& rect,
            const Rect& parent, const Rect& screen);

// The picture an animator state shows in place of the object's sprite, for pictures that animate through a folder:
// a sprite under images/cutscenes/ shows frame n of images/cutscenes/<state>/<n>.svg (the frames one after another
// over the state's length), a sprite under images/portraits/ shows images/portraits/<state>.svg. Empty when the
// state has no picture (the sprite stays). `exists` tells whether an asset file exists.
std::string StatePicture(std::string_view sprite, std::string_view state, float elapsed, float length,
                         const std::function<bool(const std::string&)>& exists);

// Progress through a state from 0 to 1, eased at both ends.
float Progress(float elapsed, float length);

} // namespace platform::sdl
