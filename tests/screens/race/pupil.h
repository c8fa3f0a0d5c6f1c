#pragma once

#include <string>
#include <vector>

#include "engine/input/key.h"

namespace velkor {

class ICar;
class UIDriver;

/// A new player on the keyboard, who steers round the track and does what the coach's tips say.
class Pupil {
public:
    explicit Pupil(UIDriver& ui) : _ui(ui) {}

    /// Once a frame. There may be no car yet.
    void Play(ICar* car);

    std::vector<std::string> tips;  ///< the texts that have been on screen, in order

private:
    void Hold(Key key, bool held);

    UIDriver& _ui;
    double _tipShownAt = 0.0;
};

}  // namespace velkor
