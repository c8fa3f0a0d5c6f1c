#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/ui_rect.h"
#include "engine/input/key.h"

namespace velkor {

class Window;
class World;

/// Plays a client world as a player would: through its input, and the canvas's own hit test.
/// A name is that of a visible object; "Parent/Child" looks for one below another, at any depth.
/// What cannot be done throws, with the names that are on the screen.
class UIDriver {
public:
    /// `stepFrame` runs one frame, of this world and of any other that the test keeps beside it.
    UIDriver(World& world, std::function<void()> stepFrame);
    ~UIDriver();

    /// The frontmost of that name, or null.
    UIRect* TryFind(std::string_view name);
    UIRect& Find(std::string_view name);
    bool IsVisible(std::string_view name) { return TryFind(name) != nullptr; }
    /// Whether a click in its middle would reach it.
    bool CanClick(std::string_view name);

    /// Scrolls it into view, and waits a little for it to stop being covered.
    void Click(std::string_view name) { Click(Find(name)); }
    void Click(UIRect& control);
    /// Clicks whatever is there. Points are screen pixels.
    void ClickAt(Vector2 point);
    void Press(std::string_view name, int finger = 0);
    void Release(int finger = 0);
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    void TurnWheel(std::string_view name, float notches);
    void Type(std::string text);
    void TapKey(Key key);
    /// With Control held.
    void TapShortcut(Key key);

    /// The first label on or below the object, without its tags.
    std::string TextOf(std::string_view name);
    /// Every visible label, back to front.
    std::vector<std::string> Texts();
    /// Whether one of them contains this.
    bool Shows(std::string_view text);

    /// Opens an offscreen window the first time.
    void SaveScreenshot(const std::filesystem::path& file);

private:
    void Step(int frames);
    bool Reaches(UIRect& control);

    World& _world;
    std::function<void()> _stepFrame;
    std::unique_ptr<Window> _window;
};

}  // namespace velkor
