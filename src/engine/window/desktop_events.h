#pragma once

union SDL_Event;
struct SDL_Window;

namespace velkor {

/// Passes what the desktop reports on to the current world's `Input` and `Screen`.
class DesktopEvents {
public:
    explicit DesktopEvents(SDL_Window* window);

    void Pump();

private:
    void OnWindow(const SDL_Event& event);
    void OnKey(const SDL_Event& event);
    void OnMouse(const SDL_Event& event);
    void OnFinger(const SDL_Event& event);
    void OnJoystick(const SDL_Event& event);
    void MeasureScreen();

    SDL_Window* _window;
    float _pixelsPerPoint = 1.0f;
};

}  // namespace velkor
