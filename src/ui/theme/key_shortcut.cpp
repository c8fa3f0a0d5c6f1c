#include "ui/theme/key_shortcut.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor::theme {
namespace {

/// One key press clicks one button, although that click may uncover or bring up another with the same key.
struct LastShortcut {
    int64_t frame = -1;
    Key key = Key::Count;
};

}  // namespace

void KeyShortcut::OnUpdate() {
    if (!Service<Input>().WasPressed(_key)) return;
    LastShortcut& last = Service<LastShortcut>();
    const auto frame = static_cast<int64_t>(Time::FrameCount());
    if (last.frame == frame && last.key == _key) return;
    if (Service<Canvas>().TopmostAt(GetRect().WorldCenter()) != &GetRect()) return;
    last = {frame, _key};
    Owner().GetComponent<Button>()->Click();
}

}  // namespace velkor::theme
