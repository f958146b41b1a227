#pragma once
// What a TweenPlayer does with its object. Values are the ones scenes store.

namespace q3d {

enum class TweenType {
    MoveBy = 0,         // local offset
    MoveTo = 1,         // world position
    RotateBy = 2,       // degrees added to the local angles
    RotateTo = 3,       // local Euler angles, degrees
    ShakePosition = 4,  // strength per axis, back at the start when it ends
    ScaleBy = 5,        // factor per axis
};

}  // namespace q3d
