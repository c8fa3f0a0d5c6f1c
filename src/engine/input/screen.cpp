/*
 * Stores what the window reports and, when a value really changes, raises the matching event after
 * the new state is in place.
 */
#include "engine/input/screen.h"

#include "engine/scene/world.h"

namespace velkor {

void Screen::Resize(int width, int height) {
    // Refusing a height of zero also keeps Aspect from dividing by it.
    if (width <= 0 || height <= 0 || (width == _width && height == _height)) return;
    _width = width;
    _height = height;
    RequestRedraw();
    Resized.Raise();
}

void Screen::SetFocus(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) != hasFocus) World::Current().FocusChanged.Raise(hasFocus);
}

void Screen::SetPaused(bool isPaused) {
    if (std::exchange(_isPaused, isPaused) == isPaused) return;
    RequestRedraw();
    World::Current().PauseChanged.Raise(isPaused);
}

}  // namespace velkor
