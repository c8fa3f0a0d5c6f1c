/*
 * Turns names and points into input for a world, and steps frames so that the world can react. A
 * name is looked up afresh on the canvas at each call, and the frontmost match is used. Click
 * scrolls, waits for the control to be uncovered and then goes through Drag, while Press and
 * TurnWheel act at once on the middle of what they find. Failed look-ups and blocked clicks throw
 * with names that help to see why.
 */
#include "tests/ui/ui_driver.h"

#include <algorithm>
#include <set>
#include <span>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/text/label.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"
#include "engine/window/image_files.h"
#include "engine/window/window.h"

namespace velkor {
namespace {

/// Long enough for a fade to lift.
constexpr int PatienceFrames = 100;

/// Read for every object of the canvas at each look-up, so it copies nothing.
bool MatchesPath(const SceneObject& object, std::span<const std::string> names) {
    // Rejects most objects before any walk up the parents. The names must not be empty, as back()
    // needs one.
    if (object.Name() != names.back()) return false;
    size_t left = names.size();
    // Matches from the last name to the first and skips levels in between: for "Panel/Ok", the
    // object Panel/Row/Ok takes Ok, passes over Row, takes Panel and leaves 0.
    for (const SceneObject* above = &object; above && left > 0; above = above->Parent()) {
        if (above->Name() == names[left - 1]) --left;
    }
    return left == 0;
}

int LayerOf(const UIRect* rect) {
    // A rectangle without a layer of its own has that of its nearest ancestor with one, or 0 if
    // there is none.
    return rect ? rect->sortLayer.value_or(LayerOf(rect->ParentRect())) : 0;
}

void ScrollIntoView(UIRect& control) {
    for (UIRect* above = control.ParentRect(); above; above = above->ParentRect()) {
        auto* view = above->Owner().GetComponent<ScrollView>();
        if (!view || above->ContainsWorldPoint(control.WorldCenter())) continue;
        const Vector2 away = above->WorldToLocal(control.WorldCenter()) - above->LocalRect().Center();
        // A control below the middle has a negative y, which must raise the offset: 300 below at
        // offset 50 asks for 350, then cut to MaxOffset.
        const float further = view->ScrollAxis() == UIAxis::Vertical ? -away.y : away.x;
        view->SetOffset(Clamp(view->Offset() + further, 0.0f, view->MaxOffset()));
    }
}

}  // namespace

UIDriver::UIDriver(World& world, std::function<void()> stepFrame)
    : _world(world), _stepFrame(std::move(stepFrame)) {}

// Defined here because the header only declares Window, and destroying the unique_ptr needs the
// whole type.
UIDriver::~UIDriver() = default;

void UIDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) _stepFrame();
}

UIRect* UIDriver::TryFind(std::string_view name) {
    const World::Scope scope(_world);
    auto& canvas = _world.Service<Canvas>();
    // A test may have changed the canvas since the last frame, so positions are brought up to date
    // first.
    canvas.UpdateLayout();
    const auto names = Text::Split(name, '/');
    UIRect* frontmost = nullptr;
    for (UIRect* rect : canvas.Root().Owner().GetComponentsInChildren<UIRect>()) {
        const bool named = rect->Owner().Name() == name || MatchesPath(rect->Owner(), names);
        // With equal layers the later one wins, hence >= and not >.
        if (named && (!frontmost || LayerOf(rect) >= LayerOf(frontmost))) frontmost = rect;
    }
    return frontmost;
}

UIRect& UIDriver::Find(std::string_view name) {
    if (UIRect* found = TryFind(name)) return *found;
    // The set sorts the names and drops repeats for the message.
    std::set<std::string> names;
    for (UIRect* rect : _world.Service<Canvas>().Root().Owner().GetComponentsInChildren<UIRect>())
        names.insert(rect->Owner().Name());
    throw std::runtime_error(fmt::format("Nothing visible is named \"{}\". There are: {}", name,
                                         Text::Join(std::vector(names.begin(), names.end()), ", ")));
}

bool UIDriver::Reaches(UIRect& control) {
    const World::Scope scope(_world);
    _world.Service<Canvas>().UpdateLayout();
    const UIRect* hit = _world.Service<Canvas>().TopmostAt(control.WorldCenter());
    if (!hit) return false;
    const auto* taker = control.Owner().GetComponentInParent<PointerHandler>();
    // The hit may be a part of the control, such as the label in a button, or the handler above
    // it, as when the control is itself that label.
    return hit->Owner().IsWithin(control.Owner()) || (taker && &taker->Owner() == &hit->Owner());
}

bool UIDriver::CanClick(std::string_view name) {
    UIRect* control = TryFind(name);
    return control && Reaches(*control);
}

void UIDriver::Click(UIRect& control) {
    // Frames run while waiting and may destroy the control, so it is held by a Ref.
    const Ref<UIRect> target = control;
    ScrollIntoView(control);
    for (int waited = 0; !Reaches(*target); ++waited) {
        // By now 100 frames have been stepped and the control was still covered at the last look.
        if (waited == PatienceFrames) {
            const UIRect* cover = _world.Service<Canvas>().TopmostAt(target->WorldCenter());
            throw std::runtime_error(fmt::format("A click on \"{}\" would hit \"{}\"", target->Owner().Name(),
                                                 cover ? cover->Owner().Name() : "nothing"));
        }
        Step(1);
    }
    // The middle is read again, as the control may have moved during the wait.
    ClickAt(target->WorldCenter());
}

void UIDriver::ClickAt(Vector2 point) {
    // With 0 frames the loop in Drag is skipped, and with it the division by the frame count.
    Drag(point, point, 0);
}

void UIDriver::Press(std::string_view name, int finger) {
    _world.Service<Input>().BeginTouch(finger, Find(name).WorldCenter());
    Step(1);
}

void UIDriver::Release(int finger) {
    auto& input = _world.Service<Input>();
    const Touch* touch = input.FindTouch(finger);
    // Ends the touch where it last was, so that releasing adds no movement.
    input.EndTouch(finger, touch ? touch->position : Vector2{});
    Step(1);
}

void UIDriver::Drag(Vector2 from, Vector2 to, int frames) {
    auto& input = _world.Service<Input>();
    input.BeginTouch(Input::MouseFinger, from);
    Step(1);
    for (int frame = 1; frame <= frames; ++frame) {
        // A drag from 0 to 100 in 10 frames moves to 10, 20 and so on up to 100, with a frame
        // after each move.
        input.MoveTouch(Input::MouseFinger, Lerp(from, to, static_cast<float>(frame) / frames));
        Step(1);
    }
    input.EndTouch(Input::MouseFinger, to);
    Step(1);
}

void UIDriver::TurnWheel(std::string_view name, float notches) {
    // The pointer goes over the control first, so that the wheel turns there.
    _world.Service<Input>().MoveTouch(Input::MouseFinger, Find(name).WorldCenter());
    _world.Service<Input>().Scroll(notches);
    Step(1);
}

void UIDriver::Type(std::string text) {
    _world.Service<Input>().Type(std::move(text));
    Step(1);
}

void UIDriver::TapKey(Key key) {
    _world.Service<Input>().TapKey(key);
    Step(2);
}

void UIDriver::TapShortcut(Key key) {
    _world.Service<Input>().PressKey(Key::Control);
    // TapKey steps its two frames while Control is still down.
    TapKey(key);
    _world.Service<Input>().ReleaseKey(Key::Control);
    Step(1);
}

std::string UIDriver::TextOf(std::string_view name) {
    const World::Scope scope(_world);
    return Ref(Find(name).Owner().GetComponentInChildren<Label>())->PlainText();
}

std::vector<std::string> UIDriver::Texts() {
    const World::Scope scope(_world);
    std::vector<std::string> texts;
    for (Label* label : _world.Service<Canvas>().Root().Owner().GetComponentsInChildren<Label>())
        texts.push_back(label->PlainText());
    return texts;
}

bool UIDriver::Shows(std::string_view text) {
    const World::Scope scope(_world);
    return std::ranges::any_of(_world.Service<Canvas>().Root().Owner().GetComponentsInChildren<Label>(),
                               [text](Label* label) { return Text::Contains(label->PlainText(), text); });
}

void UIDriver::SaveScreenshot(const std::filesystem::path& file) {
    const World::Scope scope(_world);
    // The window is kept for later calls, at the size the screen had at the first one.
    if (!_window) {
        const Screen& screen = _world.Service<Screen>();
        _window = std::make_unique<Window>(
            WindowSettings{.width = screen.Width(), .height = screen.Height(), .offscreen = true});
        _window->SetDrawing(false);
    }
    _world.Service<Canvas>().UpdateLayout();
    if (!SavePng(_window->Screenshot(), file)) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace velkor
