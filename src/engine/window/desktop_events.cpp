/*
 * Drains SDL's event queue and turns the events it knows into calls on the current world's Input
 * and Screen. SDL counts positions down from the top, in points or as fractions of the window,
 * while Input gets pixels counted up from the bottom, so the mouse and finger paths convert them.
 * The mouse path relies on the scale that MeasureScreen last stored, which is why a change of size
 * measures again. A world must be current throughout.
 */
#include "engine/window/desktop_events.h"

#include <optional>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float StickDeadZone = 0.15f;

// Consecutive scancodes that map to consecutive keys, the first of them to `key`. Within a run,
// Key must list its values in SDL's order.
struct KeyRun {
    SDL_Scancode first;
    SDL_Scancode last;
    Key key;
};

constexpr KeyRun One(SDL_Scancode code, Key key) {
    return {code, code, key};
}

// SDL places the digits after the letters, as 1 to 9 and then 0, so the first run ends at 0. Left
// and right modifiers share one key.
constexpr KeyRun KeyRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_0, Key::A},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1},
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_EQUALS, Key::Enter},
    One(SDL_SCANCODE_KP_ENTER, Key::Enter),
    One(SDL_SCANCODE_DELETE, Key::Delete),
    One(SDL_SCANCODE_LEFT, Key::Left),
    One(SDL_SCANCODE_RIGHT, Key::Right),
    One(SDL_SCANCODE_UP, Key::Up),
    One(SDL_SCANCODE_DOWN, Key::Down),
    One(SDL_SCANCODE_HOME, Key::Home),
    One(SDL_SCANCODE_END, Key::End),
    One(SDL_SCANCODE_PAGEUP, Key::PageUp),
    One(SDL_SCANCODE_PAGEDOWN, Key::PageDown),
    One(SDL_SCANCODE_LSHIFT, Key::Shift),
    One(SDL_SCANCODE_RSHIFT, Key::Shift),
    One(SDL_SCANCODE_LCTRL, Key::Control),
    One(SDL_SCANCODE_RCTRL, Key::Control),
    One(SDL_SCANCODE_LALT, Key::Alt),
    One(SDL_SCANCODE_RALT, Key::Alt),
};

// SDL_SCANCODE_C lies two past the start of the first run, so it gives Key::A + 2. A scancode
// outside every run gives nothing, and OnKey drops it.
std::optional<Key> ToKey(SDL_Scancode code) {
    for (const KeyRun& run : KeyRuns) {
        if (code >= run.first && code <= run.last)
            return static_cast<Key>(static_cast<int>(run.key) + code - run.first);
    }
    return std::nullopt;
}

// Stretches what lies beyond the dead zone, so that the value grows from 0 at its edge instead of
// jumping: a deflection of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The sign is put back
// afterwards.
float AxisValue(Sint16 raw) {
    const float value = static_cast<float>(raw) / SDL_JOYSTICK_AXIS_MAX;
    return Sign(value) * InverseLerp(StickDeadZone, 1.0f, std::abs(value));
}

}  // namespace

DesktopEvents::DesktopEvents(SDL_Window* window) : _window(window) {
    Service<Input>();
    MeasureScreen();
}

void DesktopEvents::Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: World::Current().Quit(); break;
            case SDL_WINDOWEVENT: OnWindow(event); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: OnKey(event); break;
            case SDL_TEXTINPUT: Service<Input>().Type(event.text.text); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: OnMouse(event); break;
            case SDL_MOUSEWHEEL: Service<Input>().Scroll(event.wheel.preciseY); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(event); break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERAXISMOTION: OnJoystick(event); break;
            default: break;
        }
    }
}

void DesktopEvents::OnWindow(const SDL_Event& event) {
    Screen& screen = Service<Screen>();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return MeasureScreen();
        case SDL_WINDOWEVENT_EXPOSED: return screen.RequestRedraw();
        case SDL_WINDOWEVENT_MINIMIZED: return screen.SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return screen.SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return screen.SetFocus(true);
        // Without focus the key releases go elsewhere, and keys held at this moment would seem to
        // stay down.
        case SDL_WINDOWEVENT_FOCUS_LOST: Service<Input>().ReleaseAll(); return screen.SetFocus(false);
        default: return;
    }
}

void DesktopEvents::OnKey(const SDL_Event& event) {
    const std::optional<Key> key = ToKey(event.key.keysym.scancode);
    if (!key) return;
    const bool isDown = event.type == SDL_KEYDOWN;
    // Without the repeat test, holding F11 would keep flipping the mode. The key still reaches
    // Input below.
    if (isDown && *key == Key::F11 && !event.key.repeat) {
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test recognises the mode set
        // below.
        const bool isFullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(_window, isFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    isDown ? Service<Input>().PressKey(*key) : Service<Input>().ReleaseKey(*key);
}

void DesktopEvents::OnMouse(const SDL_Event& event) {
    const auto pixel = [this](int x, int y) {
        // At 2 pixels per point on a screen 1440 pixels high, the point (100, 100) becomes (200,
        // 1240).
        return Vector2{x * _pixelsPerPoint, Service<Screen>().Size().y - y * _pixelsPerPoint};
    };
    Input& input = Service<Input>();
    if (event.type == SDL_MOUSEMOTION)
        return input.MoveTouch(Input::MouseFinger, pixel(event.motion.x, event.motion.y));
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 position = pixel(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) return input.BeginTouch(Input::MouseFinger, position);
    input.EndTouch(Input::MouseFinger, position);
}

void DesktopEvents::OnFinger(const SDL_Event& event) {
    // Fingers are numbered from one above the mouse, so neither is taken for the other; the mask
    // makes SDL's 64-bit id fit an int.
    const int finger = Input::MouseFinger + 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFFFF);
    const Vector2 position = Scale({event.tfinger.x, 1.0f - event.tfinger.y}, Service<Screen>().Size());
    Input& input = Service<Input>();
    if (event.type == SDL_FINGERDOWN) return input.BeginTouch(finger, position);
    if (event.type == SDL_FINGERMOTION) return input.MoveTouch(finger, position);
    input.EndTouch(finger, position);
}

void DesktopEvents::OnJoystick(const SDL_Event& event) {
    Input& input = Service<Input>();
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Axis events come only from a controller that has been opened. `which` is a device index
        // here but an instance id on removal, hence the lookup there.
        if (SDL_GameControllerOpen(event.cdevice.which)) input.AddTiltDevice();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        input.RemoveTiltDevice();
        // A controller that has gone sends no more motion, so its last deflection would otherwise
        // stay in force.
        for (const Axis axis : {Axis::Horizontal, Axis::Vertical, Axis::LeftTrigger, Axis::RightTrigger}) {
            input.SetAxis(axis, 0.0f);
        }
    } else {
        const float value = AxisValue(event.caxis.value);
        switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: input.SetAxis(Axis::Horizontal, value); break;
            // SDL reports a stick pushed up as negative.
            case SDL_CONTROLLER_AXIS_LEFTY: input.SetAxis(Axis::Vertical, -value); break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.SetAxis(Axis::LeftTrigger, value); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.SetAxis(Axis::RightTrigger, value); break;
            default: break;
        }
    }
    input.SetTilt({input.GetAxis(Axis::Horizontal), 0.0f, 0.0f});
}

void DesktopEvents::MeasureScreen() {
    int width = 0, height = 0, widthInPoints = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    SDL_GetWindowSize(_window, &widthInPoints, nullptr);
    // 2560 pixels across 1280 points give 2. The max keeps a width of 0 from becoming a division
    // by zero.
    _pixelsPerPoint = static_cast<float>(width) / static_cast<float>(std::max(widthInPoints, 1));
    Service<Screen>().Resize(width, height);
}

}  // namespace velkor
