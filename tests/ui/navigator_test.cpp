/*
 * Checks the order in which a Navigator dismisses and presents its states, and how a
 * CameraStackManager picks a base camera. The Navigation fixture registers three states that write
 * short marks into one shared vector, so a test can compare a whole run of calls with one string.
 * Happened() empties that vector as it reads it, so a check covers just what came since the last
 * one.
 */
#include "engine/core/text.h"
#include "engine/scene/time.h"
#include "programs/sandbox/ui_sample/sample_controllers.h"
#include "tests/ui/ui_test_base.h"
#include "ui/framework/camera_stack_manager.h"

namespace velkor {
namespace {

struct Numbered : IGameStateParam {
    explicit Numbered(int given) : number(given) {}
    int number;
};

/// Writes "+A" when presented ("+A7" with a param), "-A" when dismissed, and "A<B" when told of the last
/// state.
class NotingState : public IGameState {
public:
    NotingState(char letter, std::vector<std::string>& notes) : name(1, letter), _notes(notes) {}

    void Present(StateParam param) override {
        // A null param and one of another type both give null here, so either is noted without a
        // number.
        const auto* numbered = dynamic_cast<Numbered*>(param.get());
        _notes.push_back("+" + name + (numbered ? std::to_string(numbered->number) : ""));
        _active = !loadsSlowly;
    }
    void Dismiss() override {
        _notes.push_back("-" + name);
        _active = false;
    }
    void SetLastState(IGameState& old) override {
        _notes.push_back(name + "<" + static_cast<NotingState&>(old).name);
    }
    void CreateControllers(StateParam) override {}
    bool Active() const override { return _active; }

    std::string name;
    bool loadsSlowly = false;

private:
    std::vector<std::string>& _notes;
    bool _active = false;
};

enum State { A, B, C };

class Navigation : public UITest {
protected:
    Navigation() {
        // The id doubles as an offset from 'A': C is 2, and 'A' + 2 is the letter C.
        for (const State id : {A, B, C})
            navigator.RegisterState(id, std::make_shared<NotingState>('A' + id, notes));
    }

    std::string Happened() { return Text::Join(std::exchange(notes, {}), " "); }
    // An overlay that is not live counts as no cover, whatever its alpha.
    float Cover() const { return fade->overlay->IsLive() ? fade->overlay->Alpha() : 0.0f; }

    std::vector<std::string> notes;
    Navigator& navigator = *uiContext.navigator;
};

TEST_F(Navigation, BackWalksTheStackWithTheParamsItHolds) {
    // Only the top entry, C, is presented; A and B wait with their params. The third Back finds
    // nothing below A, gives false and notes nothing.
    navigator.PushStates({{A, std::make_shared<Numbered>(1)}, {B, std::make_shared<IGameStateParam>()}, {C}});
    navigator.UpdateStateParam(std::make_shared<Numbered>(7));
    EXPECT_EQ(navigator.PeekStateParam(A), nullptr);
    for (const bool wentBack : {true, true, false}) EXPECT_EQ(navigator.Back().Result(), wentBack);
    EXPECT_EQ(Happened(), "+C B<C -C +B A<B -B +A7");

    navigator.GotoState(B);
    EXPECT_FALSE(navigator.CanBack());
    navigator.PushState(C);
    // Drops the way back to B without switching states, so C stays current.
    navigator.Pop();
    EXPECT_FALSE(navigator.CanBack());
    EXPECT_EQ(navigator.CurrentState(), C);
}

TEST_F(Navigation, UnknownAndRepeatedIdsFail) {
    navigator.PushState(B);
    EXPECT_THROW(navigator.GotoState(9), std::out_of_range);
    EXPECT_THROW(navigator.GotoStateWithTransition(9, 0.5f).Result(), std::out_of_range);
    EXPECT_THROW(navigator.RegisterState(A, nullptr), std::invalid_argument);
    EXPECT_EQ(navigator.CurrentState(), B);
}

TEST_F(Navigation, StatesAreSwappedBehindAFadeThatSwallowsInput) {
    sample::HubController hub(uiContext);
    hub.Present(false);
    navigator.PushState(A);
    const auto pushed = navigator.PushStateWithTransition(
        B, 0.5f, nullptr, [&] { notes.push_back(fmt::format("cover={}", Cover())); }, true);
    Run(0.26);
    EXPECT_NEAR(Cover(), 0.5f, 0.05f);
    EXPECT_FALSE(ui.CanClick("sample.ok"));
    Await(pushed);
    // The callback runs at full cover, after A is dismissed and before B is presented.
    EXPECT_EQ(Happened(), "+A B<A -A cover=1 +B");
    Run(0.6);
    EXPECT_TRUE(ui.CanClick("sample.ok"));

    const auto back = navigator.Back();
    EXPECT_FALSE(back.IsDone()) << "the cached transition is used on the way back";
    Await(back);
    Await(navigator.DismissAll(0.5f));
    Run(2);
    // DismissAll goes through the registered states, even B and C, which are not showing, and
    // leaves the screen covered.
    EXPECT_EQ(Happened(), "A<B -B +A -A -B -C");
    EXPECT_EQ(Cover(), 1);
}

TEST_F(Navigation, AStateLeftDuringItsFadeNeverPresents) {
    for (const float secondFade : {0.0f, 0.1f, 1.0f}) {
        navigator.GotoState(A);
        Happened();
        // B is overtaken 0.2 seconds into a fade of 0.5, before the swap. C is therefore told of
        // A, not of B, and the overtaken task must still complete.
        const auto overtaken = navigator.GotoStateWithTransition(B, 0.5f);
        Run(0.2);
        navigator.GotoStateWithTransition(C, secondFade);
        Run(3);
        EXPECT_TRUE(overtaken.IsDone());
        EXPECT_EQ(Happened(), "C<A -A +C") << secondFade;
        EXPECT_EQ(Cover(), 0) << secondFade;
    }
}

TEST_F(Navigation, AStateLeftWhileItLoadsIsDismissed) {
    static_cast<NotingState&>(navigator.PeekState(B)).loadsSlowly = true;
    navigator.GotoState(B);
    navigator.GotoState(C);
    // B gets its Dismiss though it never became active, and C is not told of it: there is no
    // "C<B".
    EXPECT_EQ(Happened(), "+B -B +C");
}

TEST_F(WorldTest, TheCameraStackHasOneBaseCamera) {
    const auto camera = [](const char* tag, CameraKind kind) -> Camera& {
        Camera& made = SceneObject::Create(tag).AddComponent<Camera>();
        made.Owner().SetTag(tag);
        made.kind = kind;
        return made;
    };
    Camera& fallback = camera("ClearCamera", CameraKind::Base);
    Camera& garage = camera("GarageCamera", CameraKind::Base);
    Camera& overlay = camera("UICamera", CameraKind::Overlay);
    CameraStackManager cameras(fallback);
    EXPECT_FALSE(cameras.AddOverlay("Nothing"));
    EXPECT_TRUE(cameras.AddOverlay("UICamera"));

    // A second identical call must not put the overlay on the stack twice.
    for (int i = 0; i < 2; ++i) cameras.SetCamerasAuto({"GarageCamera", "UICamera"});
    EXPECT_THAT(garage.stack, testing::ElementsAre(&overlay));
    EXPECT_TRUE(garage.IsEnabled() && !fallback.IsEnabled() && fallback.stack.empty());

    cameras.SetCamerasAuto({"GarageCamera", "ClearCamera"});
    EXPECT_TRUE(log.Contains("more than one base camera detected"));
    EXPECT_FALSE(garage.IsEnabled() || fallback.IsEnabled());

    // With the garage camera gone, the list names no base, so the fallback takes over and carries
    // the overlay.
    garage.Owner().DestroyNow();
    cameras.SetCamerasAuto({"GarageCamera", "UICamera"});
    EXPECT_TRUE(fallback.IsEnabled());
    EXPECT_EQ(cameras.FindStackCameraWithTag("UICamera"), &overlay);
    cameras.Remove("UICamera");
    EXPECT_TRUE(fallback.stack.empty());
}

}  // namespace
}  // namespace velkor
