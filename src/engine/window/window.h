#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/render/renderer.h"

namespace velkor {

struct WindowSettings {
    std::string title = "Velkor";
    int width = 1280;
    int height = 720;
    bool offscreen = false;  ///< draws to memory and needs no display
};

/// The game's window. While it lives, the world that was current when it opened is drawn in every frame
/// and hears of the keyboard, mouse, touch screen and joystick. One at a time; the world must outlive it.
class Window {
public:
    /// Throws `std::runtime_error` with one line for the player if there is no display or no OpenGL ES 3.0.
    explicit Window(const WindowSettings& settings = {});
    ~Window();

    /// Runs frames on the wall clock, no faster than the screen's target rate, until the world quits or,
    /// if given, `isDone` holds after a frame.
    void Run(const std::function<bool()>& isDone = nullptr);
    /// Reads the desktop's events, ticks the world and shows the picture.
    void RunFrame(double seconds);

    /// Draws the world as it stands, and gives the picture.
    Image Screenshot();
    /// Off, frames run without being drawn, which is far quicker where only a later one matters.
    void SetDrawing(bool isDrawing) { _isDrawing = isDrawing; }
    /// Waits until the device has drawn all that it was given.
    void Finish();
    /// The last frame's, with the driver's time for showing it and for `Finish`; all zero if it was not
    /// drawn.
    const FrameStatistics& Statistics() const { return _statistics; }
    /// How many frames have been drawn and shown. Unless the screen draws every frame, one is drawn only when
    /// its picture differs from the one on the screen.
    std::int64_t FramesShown() const { return _framesShown; }

private:
    class Desktop;

    std::unique_ptr<Desktop> _desktop;
    Renderer _renderer;
    FrameStatistics _statistics;
    std::int64_t _framesShown = 0;
    bool _isDrawing = true;
    Subscription _drawing;
};

}  // namespace velkor
