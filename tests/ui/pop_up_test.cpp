/*
 * Drives the pop-up stack through real button presses and keys, and checks what is shown, in which
 * order, and what becomes of the views. Question is the pop-up used for this: it shows a text and
 * gives the same text as its answer when its button is pressed. The PopUps fixture records each
 * title shown and each emptying of the stack in one list of events.
 */
#include "engine/canvas/canvas.h"
#include "programs/sandbox/ui_sample/test_initializer.h"
#include "tests/ui/ui_test_base.h"

namespace velkor {
namespace {

using sample::AlertPopupView;
using testing::ElementsAre;

/// Closes itself on its button, and then goes on using itself.
class Question : public AViewController<AlertPopupView> {
public:
    // Setup is given the member, since the parameter has been moved from by then.
    Question(UIContext& context, std::string text) : AViewController(context), _text(std::move(text)) {
        _view->Setup({_text, ""});
    }

    Task<std::string> Answer() const { return _answer.GetTask(); }
    using AViewController::ClosePopUp;

private:
    void RegisterViewEvents() override {
        _subscriptions += _view->PressedOk.Subscribe([this] {
            // The handler still reads _text and _answer after closing, so the controller must
            // outlive its own ClosePopUp. Ask keeps no pointer that would hold it alive.
            ClosePopUp();
            _answer.SetResult(_text);
        });
    }

    std::string _text;
    TaskSource<std::string> _answer;
};

class PopUps : public UITest {
protected:
    PopUps() {
        popUps.EventPopUpShow.Connect([this](const auto& shown) {
            // The cast is unchecked: a test of this fixture may show nothing but Questions.
            events.push_back(static_cast<Question&>(*shown).GetView().title->Text());
        });
        popUps.EventStackEmpty.Connect([this] { events.push_back("empty"); });
    }

    std::shared_ptr<Question> Make(std::string text) {
        return std::make_shared<Question>(uiContext, std::move(text));
    }

    Task<std::string> Ask(std::string text) {
        auto question = Make(std::move(text));
        popUps.ShowPopUp(question);
        return question->Answer();
    }

    PopUpManager& popUps = *uiContext.popUpManager;
    std::vector<std::string> events;
};

TEST_F(PopUps, AButtonMayDismissItsOwnViewWhileItIsAwaited) {
    const auto answer = Ask("A");
    ui.Click("sample.ok");
    EXPECT_EQ(Await(answer), "A");
    Step(2);
    EXPECT_TRUE(Service<Canvas>().Root().Owner().FindChild("AlertPopupView") == nullptr);
    EXPECT_THAT(events, ElementsAre("A", "empty"));
}

TEST_F(PopUps, ClearingTheStackUnderAFingerAndAWaiterIsSilentAndSafe) {
    const auto answer = Ask("A");
    Ask("B");
    ui.Press("sample.ok");
    // The button of B is held down while its view goes. The waiting task stays unfinished, and no
    // "empty" is reported.
    popUps.ClearStack();
    Step(2);
    ui.Release();
    EXPECT_FALSE(answer.IsDone() || popUps.IsShowing() || ui.IsVisible("sample.ok"));
    EXPECT_THAT(events, ElementsAre("A", "B"));
}

TEST_F(PopUps, QueuedOnesShowAsTheyAreUncovered) {
    popUps.ShowPopUps({Make("A"), Make("B")});
    popUps.ShowPopUp(Make("C"));
    EXPECT_FALSE(ui.Shows("A"));
    // The first Back closes C and uncovers B, which was already announced; the second shows A for
    // the first time; the third empties the stack; the fourth does nothing.
    for (int i = 0; i < 4; ++i) popUps.Back();
    EXPECT_THAT(events, ElementsAre("B", "C", "A", "empty"));
}

TEST_F(PopUps, OneThatClosesItselfLeavesTheOneAboveOpen) {
    const auto below = Make("A");
    popUps.ShowPopUp(below);
    const auto above = Ask("B");
    below->ClosePopUp();
    // Closing twice must not take B off the stack in its place.
    below->ClosePopUp();
    EXPECT_FALSE(popUps.IsShowing(*below));
    ui.Click("sample.ok");
    EXPECT_TRUE(above.IsDone());
}

TEST_F(PopUps, APooledViewIsReusedAndComesToTheFront) {
    uiContext.loader->CacheView(Question::ViewName, 1);
    const auto first = Make("A");
    const Ref<AlertPopupView> pooled = first->GetView();
    popUps.ShowPopUp(first);
    const auto fresh = Ask("B");
    first->ClosePopUp();

    // The pool holds one view, so B had to get another, and C takes over the one A gave back. That
    // view is older than B's and must be moved in front of it for the click to reach C.
    const auto reused = Ask("C");
    EXPECT_EQ(pooled->title->Text(), "C");
    // A late Dismiss by the former user must not hide the view that C now has.
    first->Dismiss();
    ui.Click("sample.ok");
    EXPECT_TRUE(reused.IsDone() && !fresh.IsDone());

    Ask("D");
    // D is using the pooled view, so it outlives the clearing and goes once D is closed.
    uiContext.loader->ClearCache();
    Step();
    EXPECT_TRUE(pooled);
    popUps.Back();
    Step();
    EXPECT_FALSE(pooled);
}

TEST_F(PopUps, IsPresentingChangesAfterItsEventEvenWithoutAView) {
    const auto question = Make("A");
    std::vector<bool> seen;
    question->Presented.Connect([&] { seen.push_back(question->IsPresenting()); });
    question->Dismissed.Connect([&] { seen.push_back(question->IsPresenting()); });
    question->Present(false);
    question->GetView().Owner().DestroyNow();
    question->Dismiss();
    // Each handler still sees the old value: false while presenting, true while dismissing.
    EXPECT_THAT(seen, ElementsAre(false, true));
    EXPECT_FALSE(question->IsPresenting());

    EXPECT_ANY_THROW(uiContext.loader->LoadView<AlertPopupView>("NoSuchView"));
    EXPECT_THROW(uiContext.loader->LoadView<AlertPopupView>("HubView"), std::bad_cast);
}

TEST_F(UITest, TheSampleOpensAndClosesAlertsFromTheKeyboard) {
    SceneObject::Create("Sample").AddComponent<sample::TestInitializer>();
    const auto alerts = [](Inactive which) {
        return Service<Canvas>().Root().Owner().GetComponentsInChildren<AlertPopupView>(which).size();
    };
    for (int i = 0; i < 3; ++i) ui.TapKey(Key::S);
    EXPECT_EQ(alerts(Inactive::Skip), 3u);
    for (int i = 0; i < 4; ++i) ui.TapKey(Key::Backspace);
    EXPECT_EQ(alerts(Inactive::Skip), 0u);
    // Two of the three views stay behind as hidden objects.
    EXPECT_EQ(alerts(Inactive::Include), 2u);
    EXPECT_TRUE(ui.Shows("content legal"));
}

}  // namespace
}  // namespace velkor
