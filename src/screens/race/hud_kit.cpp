/*
 * Builds shared pieces of the race HUD out of theme nodes, and fades graphics out frame by frame.
 * The text shadow is made inside the text's own mesh, by doubling its vertices and indices.
 */
#include "screens/race/hud_kit.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "ui/theme/key_shortcut.h"

namespace velkor {

namespace hud {
namespace {

using namespace theme;

class TextShadow final : public MeshEffect {
public:
    void ModifyMesh(UIMesh& mesh) override {
        // The drop is 5% of the mesh height within limits: a height of 60 gives 3, and 200 gives
        // 7.
        const float drop = std::clamp(mesh.Bounds().height * 0.05f, 2.0f, 7.0f);
        // Taken before the loop appends, so that only the original vertices are visited.
        const uint32_t vertexCount = mesh.NextIndex();
        for (uint32_t i = 0; i < vertexCount; ++i) {
            mesh.vertices.push_back(UIVertex(mesh.vertices[i]));
            // The copy at the end stays as the text, while the original becomes the shadow. The
            // reference is taken after push_back, which may move the storage.
            UIVertex& shadow = mesh.vertices[i];
            shadow.position += Vector2{drop, -drop};
            // It fades sooner than the text, through which it would show.
            shadow.color = Colors::Ink.WithAlpha(std::pow(shadow.color.a, 4.0f) * Colors::Glass.a);
        }
        // The new indices point at the copies and follow the old ones, so the text is drawn over
        // its shadow. With 4 original vertices, index 2 is repeated as 6.
        for (size_t i = 0, count = mesh.indices.size(); i < count; ++i)
            mesh.indices.push_back(mesh.indices[i] + vertexCount);
    }
};

}  // namespace

Node Shadowed(Node text) {
    return text.With<TextShadow>();
}

Node GlassButton(std::string icon) {
    return Block(Colors::Panel.WithAlpha(Colors::Glass.a))
        .Rounded(PanelRadius)
        .Size(120.0f, TouchSize)
        .Add(Icon(icon))
        .Named(icon)
        .Clickable();
}

Node KeyCap(Node face) {
    return Row(Gap::None, face.Tint(Colors::Ink))
        .Centered()
        .Padding(Gap::Tiny, 0.0f)
        .Background(Colors::Text, 8.0f)
        .MinWidth(40.0f)
        .Height(40.0f);
}

Node WithShortcut(Node button, Key key) {
    return button.Clickable().With<KeyShortcut>(key);
}

Routine FadeAway(Ref<Graphic> graphic) {
    for (float faded = 0.0f; faded < 1.0f;) {
        co_await NextFrame();
        faded += Time::Delta() / FadeSeconds;
        // The last step usually overshoots 1, and the clamp keeps alpha from going below zero.
        graphic->SetAlpha(Clamp01(1.0f - faded));
    }
    graphic->SetVisible(false);
}

}  // namespace hud

}  // namespace velkor
