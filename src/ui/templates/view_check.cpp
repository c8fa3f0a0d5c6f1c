#include "ui/templates/view_check.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/world.h"
#include "ui/localization/localization_manager.h"
#include "ui/localization/localized_labels.h"

namespace velkor {
namespace {

constexpr float Tolerance = 1.0f;  // pixels

std::string PathOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent && parent->Parent() ? PathOf(*parent) + "/" + object.Name() : object.Name();
}

/// What lies in a scroll view or another window may be out of sight by design.
bool IsOffScreen(const UIRect& rect) {
    for (const UIRect* above = rect.ParentRect(); above; above = above->ParentRect()) {
        if (above->clipsChildren) return false;
    }
    const Rect screen = Service<Canvas>().Root().WorldBounds().Expanded(Tolerance);
    return !screen.Contains(rect.WorldBounds().Min()) || !screen.Contains(rect.WorldBounds().Max());
}

void CheckSprite(const std::string& name, const auto& report) {
    if (!name.empty() && !Service<Sprites>().Find(name))
        report(fmt::format("there is no sprite \"{}\"", name));
}

/// The close buttons shown at or below the root: no text may run under one.
std::vector<const UIRect*> CloseButtonsOf(SceneObject& root) {
    std::vector<const UIRect*> found;
    for (PointerHandler* control : root.GetComponentsInChildren<PointerHandler>()) {
        if (control->IsLive() && control->Owner().Name() == "Close") found.push_back(&control->GetRect());
    }
    return found;
}

/// Whether the ink lies within the box that a text stands on, where that box leans: its top edge lies to the
/// right of its bottom one, so a wide text's top left corner or bottom right one may stick out of it.
bool StandsOutOfItsLeaningBox(const Label& label, Rect ink) {
    for (const UIRect* above = label.GetRect().ParentRect(); above; above = above->ParentRect()) {
        // What scrolls through a window is cut at the window's edges.
        if (above->clipsChildren) return false;
        const auto* box = dynamic_cast<const UIShape*>(above->GetGraphic());
        if (!box) continue;
        if (box->Style().lean == 0.0f) return false;
        const float shear = std::tan(box->Style().lean * DegToRad);
        const Rect bounds = above->WorldBounds();
        const float leftAtTop = bounds.x + shear * (ink.Max().y - bounds.y);
        const float rightAtBottom = bounds.Max().x - shear * (bounds.Max().y - ink.y);
        return ink.x < leftAtTop - Tolerance || ink.Max().x > rightAtBottom + Tolerance;
    }
    return false;
}

/// Whether the text holds an amount of four digits or more that is written without the thousands grouped, as
/// no amount on any screen is. A literal text, such as a player's name or the game's version, is shown as it
/// was given and holds no amount.
bool HasUngroupedThousands(std::string_view text) {
    int run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run >= 4) return true;
    }
    return false;
}

void CheckLabel(Label& label, const std::vector<const UIRect*>& closeButtons, const auto& report) {
    for (const std::string& sprite : label.InlineSprites()) CheckSprite(sprite, report);
    if (label.HasMissingGlyphs()) report(fmt::format("the font cannot show \"{}\"", label.Text()));
    if (!label.IsLive() || label.Text().empty()) return;
    if (!label.Style().literal && label.Overflows())
        report(fmt::format("\"{}\" overflows its box", label.Text()));
    if (IsOffScreen(label.GetRect())) report(fmt::format("\"{}\" is off the screen", label.Text()));
    if (!label.Style().literal && HasUngroupedThousands(label.Text()))
        report(fmt::format("\"{}\" writes thousands without grouping them", label.Text()));
    const Rect ink = label.InkBounds();
    if (!label.Style().literal && StandsOutOfItsLeaningBox(label, ink))
        report(fmt::format("\"{}\" sticks out of the leaning box behind it", label.Text()));
    for (const UIRect* close : closeButtons) {
        if (ink.Overlaps(close->WorldBounds().Expanded(-Tolerance)))
            report(fmt::format("\"{}\" runs under the close button", label.Text()));
    }
}

}  // namespace

ViewCheck::ViewCheck() {
    if (auto* manager = LocalizationManager::Instance()) {
        _keyMissing = manager->KeyMissing.Subscribe([this](std::string_view key) {
            if (!key.empty() && std::ranges::count(_missingKeys, key) == 0) _missingKeys.emplace_back(key);
        });
    }
}

std::vector<std::string> ViewCheck::FaultsOf(SceneObject& root) const {
    const LocalizationManager* manager = LocalizationManager::Instance();
    std::vector<std::string> faults;
    const std::vector<const UIRect*> closeButtons = CloseButtonsOf(root);
    for (const std::string& key : _missingKeys)
        faults.push_back(fmt::format("there is no text for the key \"{}\"", key));
    for (Component* component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
        const auto report = [&](const std::string& fault) {
            faults.push_back(PathOf(component->Owner()) + ": " + fault);
        };
        if (auto* label = dynamic_cast<Label*>(component)) {
            CheckLabel(*label, closeButtons, report);
        } else if (auto* picture = dynamic_cast<Picture*>(component)) {
            CheckSprite(picture->SpriteName(), report);
        } else if (auto* keyed = dynamic_cast<ALocalizedLabel*>(component)) {
            if (manager && !keyed->key.empty() && !manager->ContainsKey(keyed->key))
                report("its key has no text");
        } else if (auto* control = dynamic_cast<PointerHandler*>(component)) {
            if (control->IsLive() && IsOffScreen(control->GetRect())) report("the control is off the screen");
        }
    }
    return faults;
}

}  // namespace velkor
