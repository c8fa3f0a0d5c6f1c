#pragma once

#include <utility>

#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace velkor {

/// The surface that the game is shown on, and what the desktop says about it: `Service<Screen>()`.
/// The window keeps it current; without one it is 1280 × 720 and has the focus.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    float Aspect() const { return Size().x / Size().y; }
    /// The part that no notch or rounded corner covers, in pixels. On a desktop that is all of it.
    Rect SafeArea() const { return {0.0f, 0.0f, Size().x, Size().y}; }
    bool HasFocus() const { return _hasFocus; }
    /// The window is minimised.
    bool IsPaused() const { return _isPaused; }

    void Resize(int width, int height);
    // These raise the world's own `FocusChanged` and `PauseChanged`.
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);

    /// The next frame is drawn even if it shows nothing new, as when the desktop has lost the picture.
    void RequestRedraw() { _isRedrawRequested = true; }
    /// Whether one was requested since the last call.
    bool TakeRedrawRequest() { return std::exchange(_isRedrawRequested, false); }

    Event<> Resized;

    float dpi = 96.0f;
    int targetFrameRate = 60;  ///< frames per second; 0 or less sets no limit
    bool keepAwake = false;    ///< holds off the screen saver
    /// Off, a frame that would show what the screen shows already is not drawn, and costs the graphics
    /// driver nothing. On, every frame is drawn, as a race wants, whose picture hardly ever stands still.
    bool drawsEveryFrame = false;

private:
    int _width = 1280;
    int _height = 720;
    bool _hasFocus = true;
    bool _isPaused = false;
    bool _isRedrawRequested = false;
};

}  // namespace velkor
