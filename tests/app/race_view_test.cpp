/*
 * Runs races in the full game and checks what the player sees: no interface may cover the start
 * lights, and no two texts may overlap. Both checks refresh the canvas layout, walk its graphics
 * and drop those too faint to see. The lights are objects of the 3D world, so their box is
 * projected to pixels before it is compared with the interface. One test repeats the lights check
 * for a list of tracks and modes, the other samples a single race from the grid to its end.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "engine/core/text.h"
#include "engine/input/screen.h"
#include "engine/io/command_line.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "race/trackside/start_lights_controller.h"
#include "tests/app/game_test_base.h"

namespace velkor {
namespace {

using enum RaceState::State;

/// A text as the player sees it: where its ink lies on the screen.
struct Shown {
    std::string text;
    Rect ink;
};

// Multiplies the graphic's own alpha by that of each UIGroup on its owner and the ancestors, since
// a faded parent hides its children. A graphic at 0.5 in groups at 0.4 and 0.2 shows at 0.04,
// which the callers' limit of 0.05 treats as unseen.
float ShownAlpha(const Graphic& graphic) {
    float alpha = graphic.Alpha();
    for (const SceneObject* object = &graphic.Owner(); object; object = object->Parent()) {
        if (const auto* group = object->GetComponent<UIGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

/// A race of eight cars, seen at the grid and all the way round.
class RaceView : public GameTest {
public:
    RaceView() : GameTest(8) {}

    std::vector<Shown> Texts() {
        Canvas& canvas = Service<Canvas>();
        // Layout comes first, so that the ink is measured where the texts stand now and not where
        // they stood before the last change.
        canvas.UpdateLayout();
        std::vector<Shown> shown;
        for (Label* label : canvas.Root().Owner().GetComponentsInChildren<Label>()) {
            const Rect ink = label->InkBounds();
            if (ShownAlpha(*label) > 0.05f && !ink.IsEmpty()) shown.push_back({label->PlainText(), ink});
        }
        return shown;
    }

    /// Every visible piece of the interface that covers part of the rectangle, by name.
    std::vector<std::string> Covering(Rect area) {
        Canvas& canvas = Service<Canvas>();
        canvas.UpdateLayout();
        std::vector<std::string> covering;
        for (Graphic* graphic : canvas.Root().Owner().GetComponentsInChildren<Graphic>()) {
            auto* label = dynamic_cast<Label*>(graphic);
            // A label counts by its ink, because its rectangle may reach well beyond the letters;
            // other graphics count by their whole rectangle.
            const Rect drawn = label ? label->InkBounds() : graphic->GetRect().WorldBounds();
            if (ShownAlpha(*graphic) > 0.05f && drawn.Overlaps(area))
                covering.push_back(graphic->Owner().Parent()->Name() + "/" + graphic->Owner().Name());
        }
        return covering;
    }

    /// On the screen, in pixels.
    static Rect StartLights() {
        Bounds lamps;
        // Inactive lamps count too, so the box stays the same however many are lit. A
        // StartLightsController must exist in the scene, as the result of the search is
        // dereferenced unchecked.
        for (const auto* lights : SceneObject::FindComponent<StartLightsController>()
                                      ->Owner()
                                      .GetComponentsInChildren<MeshDrawable>(Inactive::Include)) {
            if (lights->Owner().Name() == "Lights") lamps.Include(lights->WorldBounds());
        }
        const Camera& camera = *Camera::Main();
        std::optional<Rect> seen;
        // The three bits of the number pick max or min for x, y and z: corner 5, binary 101, is
        // max x, min y, max z. All eight are needed, since perspective can put any of them at the
        // edge of the box on the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point{corner & 1 ? lamps.max.x : lamps.min.x,
                                corner & 2 ? lamps.max.y : lamps.min.y,
                                corner & 4 ? lamps.max.z : lamps.min.z};
            const Vector2 pixel = camera.WorldToScreen(point).Xy();
            // The first corner starts an empty rectangle at its pixel, and later ones stretch it;
            // starting from a default rectangle would wrongly draw in the origin.
            seen = seen ? Rect::FromMinMax(Min(seen->Min(), pixel), Max(seen->Max(), pixel))
                        : Rect{pixel.x, pixel.y, 0, 0};
        }
        return *seen;
    }

    void ExpectStartLightsInSight(RaceSeries::Settings settings) {
        game.Start(std::move(settings));
        const auto lit = [&] {
            // The coach's welcome waits for the player before the grid counts down.
            if (ui.IsVisible("TapToContinue")) ui.TapKey(Key::Enter);
            const auto* lights = SceneObject::FindComponent<StartLightsController>();
            // Holds only in the countdown with exactly three lamps named "Lights" active. The race
            // is tested first, as there is none while the game still loads.
            return game.Race() && game.Race()->CurrentState().currentState == Countdown && lights &&
                   std::ranges::count_if(lights->Owner().Children(), [](const SceneObject* lamp) {
                       return lamp->Name() == "Lights" && lamp->IsActive();
                   }) == 3;
        };
        ASSERT_TRUE(RunUntil(lit));
        // The shapes are 4:3, 16:9 and 21:9 at one height. The step after each resize lets the
        // game take up the new size before anything is measured.
        for (const PixelSize size : {PixelSize{1440, 1080}, {1920, 1080}, {2520, 1080}}) {
            Service<Screen>().Resize(size.width, size.height);
            Step();
            const Rect lights = StartLights();
            // Without this, lights outside the screen would pass the next check, as nothing would
            // cover them there.
            ASSERT_TRUE(Rect(0, 0, size.width, size.height).Contains(lights.Center())) << size.width;
            EXPECT_THAT(Covering(lights), testing::IsEmpty()) << size.width << " wide";
        }
    }
};

/// Each track's grid stands the lights somewhere else on the screen; the tutorial races on a track of its
/// own.
class StartLightsView : public RaceView, public testing::WithParamInterface<RaceSeries::Settings> {};

TEST_P(StartLightsView, AreInSightFromTheGridOnEveryShapeOfScreen) {
    ExpectStartLightsInSight(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, StartLightsView,
                         testing::Values(RaceSeries::Settings{.firstTrack = "seaview"},
                                         RaceSeries::Settings{.firstTrack = "pinecrest"},
                                         RaceSeries::Settings{.firstTrack = "red_mesa"},
                                         RaceSeries::Settings{.firstTrack = "dust_bowl"},
                                         RaceSeries::Settings{.firstTrack = "metro_arena"},
                                         RaceSeries::Settings{.firstTrack = "neon_loop"},
                                         RaceSeries::Settings{.mode = RaceSeries::Mode::Intro},
                                         RaceSeries::Settings{.mode = RaceSeries::Mode::FirstRace},
                                         RaceSeries::Settings{.mode = RaceSeries::Mode::TimeTrial}),
                         [](const testing::TestParamInfo<RaceSeries::Settings>& info) {
                             // The rows that set a mode name no track, so the mode is checked
                             // before firstTrack is dereferenced.
                             if (info.param.mode == RaceSeries::Mode::Intro) return std::string("tutorial");
                             if (info.param.mode == RaceSeries::Mode::FirstRace)
                                 return std::string("first_race");
                             if (info.param.mode == RaceSeries::Mode::TimeTrial)
                                 return std::string("time_trial");
                             return *info.param.firstTrack;
                         });

TEST_F(RaceView, NoTwoTextsOverlapAllRaceLongFromTheWaitOnTheGrid) {
    game.Start();
    // The loading screen covers the track's preview until the cars stand on the grid.
    ASSERT_TRUE(RunUntil([&] { return game.Race() && !ui.IsVisible("RaceLoadingPopUpView"); }));
    // Gathered over the whole race, with each pair stored in sorted order, so that an overlap
    // lasting many frames is reported once.
    std::set<std::pair<std::string, std::string>> overlaps;
    bool waitedOnTheGrid = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition does the sampling itself, so texts are compared each time RunUntil
            // asks whether the race is over.
            const std::vector<Shown> texts = Texts();
            waitedOnTheGrid |= std::ranges::any_of(texts, [](const Shown& shown) {
                return Text::Contains(Text::ToLower(shown.text), "get ready");
            });
            for (size_t i = 0; i < texts.size(); ++i) {
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    // Both inks are shrunk a little, so texts that merely touch at their edges do
                    // not count as overlapping.
                    if (texts[i].ink.Expanded(-1.0f).Overlaps(texts[j].ink.Expanded(-1.0f)))
                        overlaps.emplace(std::min(texts[i].text, texts[j].text),
                                         std::max(texts[i].text, texts[j].text));
                }
            }
            return game.Race() && game.Race()->CurrentState().IsOver();
        },
        LongestRaceSeconds));
    EXPECT_EQ(game.Race()->CurrentState().currentState, Finished);
    // Proves that the samples took in the wait on the grid; otherwise an empty set of overlaps
    // would say nothing about it.
    EXPECT_TRUE(waitedOnTheGrid);
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

}  // namespace
}  // namespace velkor
