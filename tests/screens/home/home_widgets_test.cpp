/*
 * Puts home's widgets through their states one at a time: a view is spawned on the canvas, given a
 * model or a chest, stepped through frames, and then its labels, fills and active objects are read
 * back. Dates are offsets from a fake device's boot time, so a state is reached either by choosing
 * a due date or by running the clock past it. Taps go through `ui` and come back as the widgets'
 * own events. The tour test needs no view, as it checks the computed model directly.
 */
#include "screens/home/home_widgets.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/time.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/chest_item.h"
#include "metagame/profile/private_profile.h"
#include "screens/cars/service_view.h"
#include "screens/cars/tour_info_view.h"
#include "screens/home/chest_slot_item.h"
#include "screens/home/daily_chest_item.h"
#include "screens/home/free_chest_item.h"
#include "screens/store/piggy_bank_level_view.h"
#include "tests/platform/system/fake_device.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

/// The small widgets of home, each on an empty canvas, on a clock of the test's own.
class HomeWidgets : public ScreenTest {
protected:
    // The pulse test divides its delay and its shake by this length to get whole numbers of steps,
    // so a change here changes how many samples that test takes.
    HomeWidgets() { frameSeconds = 0.1; }

    // Steps one frame before handing the widget out, so a test's first Setup meets a view that has
    // already been through a frame.
    template <class T>
    T& Spawned(void (*build)(T&)) {
        T& widget = theme::Spawn(Service<Canvas>().Root(), build);
        Step();
        return widget;
    }

    /// The catalogue's chest of that type, in the third tour, due so many seconds from now; none: never
    /// started.
    std::shared_ptr<ChestItem> Chest(ChestType type, std::optional<double> dueIn, int points = 0) const {
        // The first chest of the type in catalogue order is taken, whatever others there are.
        for (const auto& data : game.configDatabase->Chests()) {
            if (data->config.type != type) continue;
            // A negative offset gives a chest that is already due. Without an offset `lockedUntil`
            // stays empty, which differs from being due now: such a chest still waits to be
            // started.
            const auto due = dueIn ? std::optional(device.bootTime.AddSeconds(*dueIn)) : std::nullopt;
            return std::make_shared<ChestItem>(
                data, ChestResponse{.id = data->id, .tour = 2, .unlockPoints = points, .lockedUntil = due});
        }
        // Fails the test here rather than returning null, since a null chest is itself a valid
        // input that means an empty slot.
        throw std::logic_error("no such chest");
    }

    // Due and reset dates in these tests are counted from this device's `bootTime`, so they don't
    // depend on the real clock.
    FakeDevice& device = FakeDevice::Install(world);
};

// The car pointer is fetched once, before any staging, so the expectations hold only while
// StageCar changes that same car in place.
TEST_F(HomeWidgets, AnEmptyTankOffersARefuelAndTellsWhenItHasFuelAgainAndAFullOneNeither) {
    ServiceView& view = Spawned(BuildServiceView);
    const std::shared_ptr<const CarItem> car = game.privateProfile->ActiveCar();
    const int max = static_cast<int>(car->MaxService());
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "full");
        // Refilling first gives both passes the same start. Taking the maximum off a full tank
        // then lands exactly on 0, which the exact comparisons of text and fill rely on.
        StageCar(Profile(), car->GetUniqueId(), [&](CarItem& staged) {
            staged.FulfillService();
            if (empty) staged.DecrementService(staged.MaxService());
        });
        view.Setup({true, car});
        Step();
        EXPECT_EQ(view.serviceValue->Text(), fmt::format("{}/{}", empty ? 0 : max, max));
        EXPECT_EQ(view.serviceBarFill->FillAmount(), empty ? 0.0f : 1.0f);
        EXPECT_EQ(view.serviceBarEmpty->FillAmount(), empty ? 1.0f : 0.0f);
        EXPECT_EQ(view.serviceBarFill->GetColor(), empty ? view.negativeColor : view.positiveColor);
        EXPECT_EQ(view.enabledRefuel->IsActive(), empty);
        EXPECT_EQ(view.disabledRefuel->IsActive(), !empty);
        EXPECT_EQ(view.refillingTimer->Owner().IsActive(), empty);
        // Only the start of the text is compared, because a running countdown follows it. With a
        // full tank the timer is inactive and its text is left unchecked.
        if (empty) EXPECT_TRUE(view.refillingTimer->Text().starts_with(LocalizedText("fuel.refills_in")));
    }
}

// Covers three cases: below the next entry, beyond it, and a last tour without a next one.
TEST_F(HomeWidgets, TheTourWidgetCountsTowardTheNextToursEntryAndInTheLastTourAlone) {
    const auto& tours = game.configDatabase->Tours();
    const auto& first = *tours[size_t{0}];
    const auto& last = *tours[tours.Count() - 1];
    // The expected 0.5 needs an even entry, as `entry / 2` is an integer division. With an entry
    // of 400, 200 trophies give 0.5, while 430 would give 1.075 and are held at 1.0.
    const int entry = first.NextTour()->config->minTrophiesToEnter;
    struct Case {
        const TourData& tour;
        int trophies;
        std::string text;
        bool bar;
        float progress;
    };
    // Past the next entry the bar stays full; the last tour has no entry to count toward.
    for (const auto& [tour, trophies, text, bar, progress] :
         {Case{first, entry / 2, fmt::format("{}/{}", entry / 2, entry), true, 0.5f},
          Case{first, entry + 30, fmt::format("{}/{}", entry + 30, entry), true, 1.0f},
          Case{last, 1450, "1,450", false, 0.0f}}) {
        SCOPED_TRACE(text);
        const TourInfoModel model = TourProgress(tour, trophies);
        EXPECT_TRUE(model.display);
        EXPECT_EQ(model.tourTitle, tour.Title());
        EXPECT_EQ(model.trophiesText, text);
        EXPECT_EQ(model.displayProgressBar, bar);
        EXPECT_FLOAT_EQ(model.barProgress, progress);
    }
}

TEST_F(HomeWidgets, AFullPiggyBankWhoseResetHasPassedHidesItsCountdown) {
    PiggyBankNotificationView& view = Spawned(BuildPiggyBankNotificationView);
    // 300 of 300 is a full bank, so the slider is hidden in both passes and the date alone decides
    // about the countdown: 60 seconds ahead shows it, one second past hides it.
    const PiggyBankModel full{
        .XpCurrent = 300, .XpTotal = 300, .ScheduledResetDate = device.bootTime.AddSeconds(60)};
    view.Setup(full);
    Step();
    EXPECT_TRUE(view._gameObjectEndsInContainer->IsActive());
    EXPECT_FALSE(view._sliderXPContainer->IsActive());
    PiggyBankModel passed = full;
    passed.ScheduledResetDate = device.bootTime.AddSeconds(-1);
    view.Setup(passed);
    Step();
    EXPECT_FALSE(view._gameObjectEndsInContainer->IsActive());
    EXPECT_FALSE(view._sliderXPContainer->IsActive());
}

TEST_F(HomeWidgets, APulseHoldsStillForItsDelayBeforeEachShake) {
    PiggyBankNotificationView& view = Spawned(BuildPiggyBankNotificationView);
    const UIRect& widget = view.GetRect();
    // Taken before Setup starts the pulse. The comparison with it is exact, so a shake must bring
    // the widget back to precisely this scale and to zero rotation.
    const Vector2 size = widget.Scale();
    const auto still = [&] { return widget.Scale() == size && widget.Rotation() == 0.0f; };
    view.Setup(PiggyBankModel{
        .XpCurrent = 300, .XpTotal = 300, .ScheduledResetDate = device.bootTime.AddSeconds(600)});
    // Three loops, a tenth of a second at a time: at rest through each delay, shaking through each shake.
    const NotificationViewAnimator pulse;
    // Rounded rather than cut off, because a tenth has no exact binary form: in doubles 0.3 / 0.1
    // is just under 3, and a plain cast would make it 2. The figures come from a default animator,
    // so the view has to use the default timing too.
    const int resting = static_cast<int>(std::lround(pulse.delay / frameSeconds));
    const int shaking = static_cast<int>(std::lround(pulse.duration / frameSeconds));
    for (int loop = 0; loop < 3; ++loop) {
        // Each pass samples first and steps afterwards. Step 0 goes unchecked, so the frame on the
        // boundary may still show the end of the shake before it.
        for (int step = 0; step < resting; ++step, Step())
            if (step > 0) EXPECT_TRUE(still()) << loop << " " << step;
        int moved = 0;
        // Half the frames are enough, since a shake may swing through its resting pose: of 10
        // frames, 5 must be off it.
        for (int step = 0; step < shaking; ++step, Step()) moved += !still();
        EXPECT_GE(moved, shaking / 2) << loop;
    }
}

// The expected text is built from what the store view shows, so no letter is spelled out here. The
// naming may change as long as both views change together.
TEST_F(HomeWidgets, ThePiggyBankNamesItsTierWithTheLetterThatTheStoreShows) {
    PiggyBankNotificationView& home = Spawned(BuildPiggyBankNotificationView);
    PiggyBankLevelView& store = Spawned(BuildPiggyBankLevelView);
    for (const int level : {0, 1, 5, 11}) {
        const PiggyBankModel model{.Level = level, .XpCurrent = 9, .XpMinToOpen = 100, .XpTotal = 200};
        home.Setup(model);
        store.Setup(model);
        Step();
        EXPECT_EQ(home._levelLabel->Text(), LocalizedText("home.piggy_bank_tier", store.textRank->Text()))
            << level;
    }
}

TEST_F(HomeWidgets, AChestSlotShowsEachStateOfItsChestAndNamesItsIndexWhenTapped) {
    home::ChestItem& slot = Spawned(home::BuildChestItem);
    // Reduces the four backgrounds to one word, the first active one in this order.
    const auto shown = [&] {
        for (const auto& [name, background] : {std::pair{"empty", slot.emptyBackground},
                                               {"unlocking", slot.unlockingBackground},
                                               {"open", slot.openBackground},
                                               {"can unlock", slot.canUnlockBackground}})
            if (background->IsActive()) return std::string(name);
        return std::string("none");
    };
    // A null chest stands for an empty slot. The checks follow without a Step, so Setup itself
    // must apply the state.
    slot.Setup(0, nullptr, false, 60.0f);
    EXPECT_EQ(shown(), "empty");
    EXPECT_FALSE(slot.thumbnail->Owner().IsActive());
    EXPECT_FALSE(slot.tourLabel->Owner().IsActive());

    // Never started, and Setup's `true` lets it be started, which gives "can unlock". The 3 in the
    // tour label is the chest's tour 2 counted from one; the slot index happens to be 3 as well.
    const auto chest = Chest(ChestType::Cycle, std::nullopt);
    slot.Setup(3, chest, true, 60.0f);
    Step();
    EXPECT_EQ(shown(), "can unlock");
    EXPECT_TRUE(slot.tapToUnlock->IsActive());
    EXPECT_EQ(slot.tourLabel->Text(), LocalizedText(home::ChestItem::LocalizationKeys::TourKey, 3));
    EXPECT_EQ(slot.thumbnail->SpriteName(), chest->data->icon);
    EXPECT_EQ(slot.fullTimeLabel->Text(),
              Utils::FormatTimeSpanShorter(TimeSpan::FromSeconds(chest->UnlockTime())));

    // Started: a minute of unlocking costs a gem, and the cost falls as the time runs.
    chest->lockedUntil = device.bootTime.AddSeconds(150.5);
    slot.Setup(3, chest, false, 60.0f);
    EXPECT_EQ(shown(), "unlocking");
    EXPECT_FALSE(slot.tourLabel->Owner().IsActive());
    // Setup first writes the price of the whole unlock time, with one decimal. The next frame
    // replaces it with the price of the time left, as a whole number.
    EXPECT_EQ(slot.costLabel->Text(), fmt::format("{:.1f}", std::ceil(chest->UnlockTime() / 60.0f)));
    Step();
    EXPECT_EQ(slot.costLabel->Text(), "3");
    // About 150 seconds left cost ceil(2.5) = 3. After 120 more, about 30 seconds cost ceil(0.5) =
    // 1, and 40 more run past the due time.
    Run(120.0);
    EXPECT_EQ(slot.costLabel->Text(), "1");
    Run(40.0);
    EXPECT_EQ(shown(), "open") << "it opens by itself once its time is up";

    std::vector<int> tapped;
    const Subscription taps = slot.EventSlotClicked.Subscribe([&](int index) { tapped.push_back(index); });
    ui.Click(slot.GetRect());
    // The event carries the slot index given to Setup, not the chest.
    EXPECT_EQ(tapped, std::vector{3});
}

TEST_F(HomeWidgets, TheFreeChestShowsEachChestThatHasPiledUp) {
    home::FreeChestItem& item = Spawned(home::BuildFreeChestItem);
    // A further chest piles up with each unlock time that passes after the due date. Due one
    // second ago makes one ready, and due a whole unlock time earlier makes two.
    const auto unlock = Chest(ChestType::Free, 0.0)->UnlockTime();
    struct Case {
        double dueIn;
        int ready;
    };
    for (const auto [dueIn, ready] : {Case{600.0, 0}, Case{-1.0, 1}, Case{-1.0 - unlock, 2}}) {
        SCOPED_TRACE(ready);
        const auto chest = Chest(ChestType::Free, dueIn);
        // Checks the chest before the widget, so a wrong count is not mistaken for a display
        // error.
        ASSERT_EQ(chest->CurrentAccumulated(), ready);
        item.Setup(chest);
        Step();
        EXPECT_EQ(item.title->Text(), chest->Title());
        EXPECT_EQ(item.lockedImages[0]->IsActive(), ready == 0);
        // The two places fill in order: with one chest ready the first shows as available and the
        // second stays locked.
        EXPECT_EQ(item.lockedImages[1]->IsActive(), ready < 2);
        EXPECT_EQ(item.availableImages[0]->IsActive(), ready > 0);
        EXPECT_EQ(item.availableImages[1]->IsActive(), ready > 1);
        EXPECT_EQ(item.nextInGroup->IsActive(), ready == 0);
        EXPECT_EQ(item.readyGroup->IsActive(), ready > 0);
        if (ready > 0) EXPECT_EQ(item.amount->Text(), fmt::format("x{}", ready));
        if (ready == 0)
            EXPECT_EQ(item.timer->Text(), Utils::FormatTimeSpanShorter(TimeSpan::FromSeconds(600)));
    }
    // Two chests are ready after the last case, yet one tap raises the event once.
    int opened = 0;
    const Subscription taps = item.OnOpenFreeChest.Subscribe([&] { ++opened; });
    ui.Click(item.GetRect());
    EXPECT_EQ(opened, 1);
}

TEST_F(HomeWidgets, TheDailyChestOpensOnceItsPointsAreInAndCountsThemUpOverASecond) {
    home::DailyChestItem& item = Spawned(home::BuildDailyChestItem);
    const int needed = Chest(ChestType::Daily, 0.0)->UnlockPoints();
    // The middle case gives 4 points and must still fall short, so the catalogue's chest has to
    // need more than that.
    ASSERT_GT(needed, 4);
    struct Case {
        double dueIn;
        int points;
        bool waits, counts, opens;
    };
    // The due date comes first: until it passes the chest waits, whatever its points. After it the
    // points decide, and a surplus is capped in the label, so 13 points toward 10 would read
    // "10/10".
    for (const auto [dueIn, points, waits, counts, opens] :
         {Case{600.0, 0, true, false, false}, Case{-1.0, 4, false, true, false},
          Case{-1.0, needed + 3, false, false, true}}) {
        SCOPED_TRACE(points);
        item.Setup(Chest(ChestType::Daily, dueIn, points));
        Step();
        EXPECT_EQ(item.lockedImage->IsActive(), waits);
        EXPECT_EQ(item.availableGroup->IsActive(), !waits);
        EXPECT_EQ(item.nextInGroup->IsActive(), waits);
        EXPECT_EQ(item.pointsGroup->IsActive(), counts);
        EXPECT_EQ(item.readyGroup->IsActive(), opens);
        EXPECT_EQ(item.pointsLabel->Text(), fmt::format("{}/{}", std::min(points, needed), needed))
            << "no more than it needs";
    }

    // Starts again from 0 points, so that the count has the whole way to go.
    item.Setup(Chest(ChestType::Daily, -1.0, 0));
    item.UpdateUnlockpoints(needed);
    Run(0.5);
    // `stoi` stops at the slash, so "7/20" would read as 7. The slider has to match this whole
    // number, not a fraction between two.
    const int halfway = std::stoi(item.pointsLabel->Text());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, needed);
    EXPECT_FLOAT_EQ(item.slider->Value(), static_cast<float>(halfway));
    // 1.1 seconds in all, just past the second that the count takes.
    Run(0.6);
    EXPECT_EQ(item.pointsLabel->Text(), fmt::format("{}/{}", needed, needed));

    int opened = 0;
    const Subscription taps = item.OnOpenDailyChest.Subscribe([&] { ++opened; });
    ui.Click(item.GetRect());
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace velkor
