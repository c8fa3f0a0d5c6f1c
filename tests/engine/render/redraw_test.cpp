/*
 * Checks that frames are drawn when the picture would change and skipped when it would not. The
 * fixture builds a canvas with a shape and a label beside a square in the world, and Drawn counts
 * how many of the stepped frames the window showed. The tests first step until the scene is at
 * rest, then change something and expect a frame, then expect none once it is still again.
 */
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_motions.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/effects/polyline.h"
#include "engine/render/scene/render_scene.h"
#include "tests/engine/render/picture_test_base.h"

namespace velkor {
namespace {

/// A window that draws as the menus' does: a frame only when its picture would change.
class Redraw : public PictureTest {
protected:
    Redraw() {
        // The base fixture turns drawing off, which would leave no frames for Drawn to count.
        window.SetDrawing(true);
        Service<Screen>().drawsEveryFrame = false;
        UIRect& root = Service<Canvas>().Root();
        panel = &UIRect::Create("Panel", &root);
        panel->SetSize({400, 400});
        shape = &panel->Owner().AddComponent<UIShape>();
        UIRect& text = UIRect::Create("Timer", &root);
        text.SetSize({600, 200});
        label = &text.Owner().AddComponent<Label>(TextStyle{Typeface::Bold, 80});
        label->SetText("0:10");
        square = &AddSquare(materials::Unlit(Color::Red), {0, 0, 5});
    }

    /// How many of the next frames are drawn.
    int64_t Drawn(int frames = 1) {
        const int64_t before = window.FramesShown();
        Step(frames);
        return window.FramesShown() - before;
    }

    UIRect* panel = nullptr;
    UIShape* shape = nullptr;
    Label* label = nullptr;
    MeshDrawable* square = nullptr;
};

TEST_F(Redraw, AFrameIsDrawnWhenSomethingInItChangesAndAStillOneIsNot) {
    const TexturePtr texture = std::make_shared<Texture>(Image(2, 2, Pixel{255, 255, 255, 255}));
    // The texture has to be on the square before the scene comes to rest, so that the later edit
    // of its texels alters something in view.
    square->EditProperties().Set("_BaseMap", texture);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a timer's text", [&] { label->SetText("0:09"); }},
        {"a colour on the canvas", [&] { shape->SetColor(Color::Green); }},
        {"an object that moves", [&] { square->GetTransform().SetLocalPosition({1, 0, 5}); }},
        {"a material's value", [&] { square->materials[0]->Set("_BaseColor", Color::Blue); }},
        {"a texture's texels", [&] { std::ranges::fill(texture->EditTexels(), std::byte{7}); }},
        {"the camera's background", [&] { camera.background = Color::Grey; }},
        {"a global value", [&] { Service<RenderScene>().globals.Set("_FogColor", Color::Red); }},
        {"a global keyword", [&] { Service<RenderScene>().keywords.Set("_GRADIENT"); }},
        {"a new line",
         [&] {
             Polyline& line = SceneObject::Create("Line").AddComponent<Polyline>(materials::Unlit());
             line.points = {{0, 0, 5}, {1, 1, 5}};
         }},
        {"the window's size", [&] { Service<Screen>().Resize(200, 100); }},
        {"the desktop, which lost the picture", [&] { Service<Screen>().RequestRedraw(); }},
    };
    // These frames take up the changes made by the fixture and by the texture above, so that the
    // count at rest starts from a still scene.
    Step(2);
    EXPECT_EQ(Drawn(10), 0) << "at rest";
    // The changes pile up on one scene in this order. Each must cause exactly one frame, and the
    // five still frames after it show that it leaves nothing behind to trigger another.
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_EQ(Drawn(), 1) << change;
        EXPECT_EQ(Drawn(5), 0) << "after " << change;
    }
}

TEST_F(Redraw, WhatMovesGoesOnBeingDrawnUntilItStops) {
    Step(2);
    const struct {
        const char* motion;
        std::function<void()> start;
        // Half a second at 50 frames a second gives 25.
        int frames;  // at 50 a second
    } motions[] = {
        {"a tween", [&] { MoveTo(*panel, {300, 200}, 0.5f).Play(); }, 25},
        {"a fade that a press starts",
         [&] {
             UIRect& area = UIRect::Create("Button", &Service<Canvas>().Root());
             area.Stretch();
             area.catchesPointer = true;
             area.Owner().AddComponent<UIShape>();
             area.Owner().AddComponent<Button>().colors.fadeSeconds = 0.5f;
             // The new button is itself a change, so it gets a frame of its own before the touch
             // begins the fade.
             Step();
             // The middle of the 160 by 120 window, which the stretched button covers.
             Service<Input>().BeginTouch(0, {80, 60});
         },
         25},
    };
    for (const auto& [motion, start, frames] : motions) {
        start();
        // One frame of slack is allowed: 24 of the 25 are enough.
        EXPECT_GE(Drawn(frames), frames - 1) << motion;
        // Lets the end of the motion be drawn before stillness is checked.
        Step(2);
        EXPECT_EQ(Drawn(5), 0) << "after " << motion;
    }
}

TEST_F(Redraw, AShaderThatReadsTheClockAndARaceAreDrawnInEveryFrame) {
    Step(2);
    Service<Screen>().drawsEveryFrame = true;
    EXPECT_EQ(Drawn(5), 5) << "a race";
    Service<Screen>().drawsEveryFrame = false;
    Step();
    EXPECT_EQ(Drawn(5), 0);

    // The band of light that crosses a highlighted button moves with the clock alone.
    shape->material = std::make_shared<Material>(Shader::Overlay("canvas_highlight", Blend::Premultiplied));
    EXPECT_EQ(Drawn(5), 5);
    shape->material = nullptr;
    // Taking the material away is a change too, so this step absorbs its frame before the count.
    Step();
    EXPECT_EQ(Drawn(5), 0);
}

}  // namespace
}  // namespace velkor
