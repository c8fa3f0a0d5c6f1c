#include "engine/allocation/allocation_count.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/render/commands/command_buffer.h"
#include "tests/engine/canvas/canvas_test_base.h"

namespace velkor {
namespace {

/// What a frame of the canvas keeps from one frame to the next, so that play which settles allocates nothing.
class SteadyFrame : public CanvasTest {
protected:
    void SetUp() override {
        if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    }

    /// The allocations of one frame's layout and painting.
    uint64_t Frame() {
        const uint64_t before = AllocationCount();
        commands.Reset();
        canvas.UpdateLayout();
        canvas.Paint(commands);
        return AllocationCount() - before;
    }

    CommandBuffer commands;
};

TEST_F(SteadyFrame, ABarThatBeginsToFillHasItsStorageFromTheFirstFrame) {
    constexpr float Amounts[] = {0.01f, 0.6f, 1.0f};
    for (const FillDirection direction : {FillDirection::Rightward, FillDirection::Clockwise}) {
        const auto add = [&] {
            auto& bar =
                Add(root, {100, 100, 300, 40}).Owner().AddComponent<UIShape>(BoxStyle{.cornerRadius = 20});
            bar.SetFillDirection(direction);
            return std::ref(bar);
        };
        // A twin that has shown every amount and is put away, so that the frame's own storage is all there.
        UIShape& twin = add();
        for (const float amount : Amounts) {
            twin.SetFillAmount(amount);
            Frame();
        }
        twin.Owner().SetActive(false);
        UIShape& bar = add();
        bar.SetFillAmount(0.0f);
        for (int frame = 0; frame < 3; ++frame) Frame();
        for (const float amount : Amounts) {
            bar.SetFillAmount(amount);
            EXPECT_EQ(Frame(), 0u) << amount;
        }
        bar.Owner().SetActive(false);
    }
}

// A row whose hidden entries show one by one, as a HUD's standings or a bar's ring first do late in a race.
TEST_F(SteadyFrame, AHiddenChildThatShowsFindsRoomInItsParentsLayout) {
    UIRect& row = Add(root, {0, 0, 800, 40});
    row.Owner().AddComponent<LinearLayout>(LinearLayout::Flow::Row, 4.0f);
    std::vector<SceneObject*> hidden;
    for (int entry = 0; entry < 12; ++entry) {
        SceneObject& object = Add(row, {0, 0, 40, 40}).Owner();
        if (entry > 0) hidden.push_back(&object);
    }
    for (SceneObject* entry : hidden) entry->SetActive(false);
    canvas.UpdateLayout();
    for (SceneObject* entry : hidden) {
        entry->SetActive(true);
        const uint64_t before = AllocationCount();
        canvas.UpdateLayout();
        EXPECT_EQ(AllocationCount() - before, 0u);
    }
    EXPECT_EQ(row.ActiveChildren().size(), 12u);
}

TEST_F(SteadyFrame, AFrameOneCommandBusierThanTheLastRecordsWithoutAllocating) {
    // The storage grows when a frame that came near its capacity is reset, not while the next one records.
    for (int commandCount = 1; commandCount < 300; ++commandCount) {
        commands.Reset();
        const uint64_t before = AllocationCount();
        for (int command = 0; command < commandCount; ++command) commands.SetScissor(std::nullopt);
        if (commandCount > 1) EXPECT_EQ(AllocationCount() - before, 0u) << commandCount;
    }
}

}  // namespace
}  // namespace velkor
