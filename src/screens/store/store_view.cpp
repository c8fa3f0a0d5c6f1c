/*
 * Builds the store's strip from a StoreModel and keeps its count-downs running. StoreView::Setup
 * clears the strip, then makes a StoreDivisor for each section, fills its grid with tiles picked
 * by pack category or type, and files it by name for scrolling and later updates. A divisor whose
 * time has passed raises OnNeedsRefresh, which the view passes on as its own OnNeedRefresh;
 * RefreshDailyDeals then takes the new section, sets its time and swaps the tiles. The Build
 * functions at the end bind the Ref fields that the methods use, so they have to run before Setup.
 */
#include "screens/store/store_view.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/grid_layout.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Vector2 TileCell{300.0f, 312.0f};
constexpr Vector2 TallCell{420.0f, 640.0f};  ///< a chest, an offer or the piggy bank
constexpr int OrdinaryRows = 2;
/// Of a section's header besides its texts: the accent bar, its gaps, and the count-down's icon.
constexpr float HeaderFrameWidth = Gap::Tiny + Gap::Medium;
// Mirrors the rows in Section below: the gap before the count-down, its 32 wide icon and the gap
// after that. A change to that layout has to be made here too, or FitTilesToHeader measures
// wrongly.
constexpr float RefreshFrameWidth = Gap::Medium + 32.0f + Gap::Tiny;
constexpr std::string_view WidestCountDown = "00h 00m";
constexpr int FramesBeforeScrolling = 5;  ///< for the layout to settle
constexpr float ScrollSeconds = 0.5f;
constexpr float ScrollLead = 0.2f;  ///< of the viewport's width, left before the section

std::string LowerCase(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void StoreDivisor::Setup(const std::string& sectionName, std::optional<DateTime> refreshTime) {
    _title->SetText(LocalizedText("store.section_" + LowerCase(sectionName)));
    refreshGroup->SetActive(refreshTime.has_value());
    _refreshAt = refreshTime;
    _localizedRefresh = LocalizedText(refreshInKey);
    _refreshIn->SetText(_localizedRefresh + "0");
    // No real count-down gives -1, so the next OnUpdate with time left writes the text and
    // replaces the placeholder zero.
    _shownSeconds = -1;
}

// The header's width, less the gaps between columns, is shared among the columns. With one column
// of 300 and a header of 350 the cell becomes 350 wide; with three columns the share is below 300,
// so the cell keeps its width. `columns` must be at least 1, as it divides.
void StoreDivisor::FitTilesToHeader(Vector2 cell, int columns) {
    float header = HeaderFrameWidth + _title->PreferredWidth();
    if (refreshGroup->IsActive()) {
        const std::string shown = _refreshIn->Text();
        // Measured with the widest text and then put back, so that the cell width does not depend
        // on the time shown at this moment.
        _refreshIn->SetText(_localizedRefresh + std::string(WidestCountDown));
        header += RefreshFrameWidth + _refreshIn->PreferredWidth();
        _refreshIn->SetText(shown);
    }
    const float gaps = static_cast<float>(columns - 1) * Gap::Small;
    grid->SetCellSize({std::max(cell.x, (header - gaps) / static_cast<float>(columns)), cell.y});
}

void StoreDivisor::SetNewRefreshAtTime(std::optional<DateTime> refreshTime) {
    _refreshAt = refreshTime;
    refreshGroup->SetActive(refreshTime.has_value());
    _shownSeconds = -1;
    ResetRefresh();
}

void StoreDivisor::ResetRefresh() {
    _refreshTimer *= 2.0f;
    // An earlier, shorter wait left running would lower _needRefreshCalled before the new one is
    // over.
    _backOff.Stop();
    _backOff = StartRoutine(WaitAndAllowRefresh(_refreshTimer));
}

Routine StoreDivisor::WaitAndAllowRefresh(float seconds) {
    co_await Seconds(seconds);
    _needRefreshCalled = false;
}

void StoreDivisor::OnUpdate() {
    if (!_refreshAt) return;
    const TimeSpan remaining = *_refreshAt - Service<WallClock>().UtcNow();
    if (remaining.TotalSeconds() > 0.0) {
        // The text changes once a second at most, so the frames between allocate nothing.
        const auto seconds = static_cast<int64_t>(remaining.TotalSeconds());
        // The exchange stores the new second and compares it with the old one in one step. A
        // remainder of 59.7 s counts as 59, and so does 59.1 s, which returns here.
        if (seconds == std::exchange(_shownSeconds, seconds)) return;
        _refreshIn->SetText(_localizedRefresh + Utils::FormatTimeSpanShorter(remaining));
        return;
    }
    if (_needRefreshCalled) return;
    // Keeps later frames from asking again. Only WaitAndAllowRefresh lowers it, and only
    // ResetRefresh starts that, directly or through SetNewRefreshAtTime; until one of them is
    // called, the section stays silent.
    _needRefreshCalled = true;
    OnNeedsRefresh();
}

void StoreView::Setup(const StoreModel& model) {
    Clear();
    CreateList(model);
}

void StoreView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    _content->RebuildLayout();
    scrollView->StopMovement();
    scrollView->SetOffset(0.0f);
}

// Drops the names, raw tile pointers and subscriptions before the objects behind them are
// destroyed, and stops a scroll still waiting for its section.
void StoreView::Clear() {
    _sectionsByName.clear();
    _dailyDeals.clear();
    _headers.Clear();
    _scrolling.Stop();
    _content->DestroyChildren();
}

void StoreView::CreateList(const StoreModel& model) {
    for (const auto& [name, section] : model.Divisors) {
        StoreDivisor& header = InstantiatePackGroup(name, section.Horizontal, section.RefreshAt);
        InstantiatePacks(header, section.Packs);
        _sectionsByName[name] = header;
    }
}

UIRect& StoreView::CreateSection(const std::string& name, bool horizontal,
                                 std::optional<DateTime> refreshTime) {
    StoreDivisor& header = InstantiatePackGroup(name, horizontal, refreshTime);
    _sectionsByName[name] = header;
    return *header.tiles;
}

StoreDivisor& StoreView::InstantiatePackGroup(const std::string& name, bool horizontal,
                                              std::optional<DateTime> refreshTime) {
    // Both builders make the same header and differ only in the cell size, which InstantiatePacks
    // later reads to choose the number of rows.
    StoreDivisor& header = Spawn(*_content, horizontal ? BuildChestStoreDivisor : BuildStoreDivisor);
    header.Owner().SetActive(true);
    header.Setup(name, refreshTime);
    // The subscription is kept in _headers, so Clear ends it together with the section.
    _headers += header.OnNeedsRefresh.Subscribe([this] { OnNeedRefresh(); });
    return header;
}

// Tile is deduced from the builder, so the builder alone decides what is spawned. The piggy bank
// does not come through here, since its Setup takes a second callback.
template <class Tile, class Model>
Tile& StoreView::Place(StoreDivisor& parent, void (*build)(Tile&), const Model& model) {
    Tile& tile = Spawn(*parent.tiles, build);
    tile.Owner().SetActive(true);
    tile.Setup(model, [this](IStoreItem& item) { OnClick(item); });
    return tile;
}

void StoreView::InstantiatePacks(StoreDivisor& parent,
                                 const std::vector<std::shared_ptr<StoreModel::Pack>>& tiles) {
    for (const auto& pack : tiles) {
        if (pack->Category != PackCategory::Daily) {
            if (const auto* piggyBank = dynamic_cast<const StoreModel::PiggyBank*>(pack.get())) {
                // A grid has one cell size, so a single piggy bank makes the whole section tall,
                // and the test after the loop then lays it out in one row.
                parent.grid->SetCellSize(TallCell);
                PiggyBankPackItem& tile = Spawn(*parent.tiles, BuildPiggyBankPackItem);
                tile.Setup(
                    *piggyBank, [this](IStoreItem& item) { OnClick(item); },
                    [this] { OnClickPiggyBankInfo(); });
            } else {
                const auto found = TemplatePerPackCategory.find(pack->Category);
                Place(parent, found != TemplatePerPackCategory.end() ? found->second : BuildPackItem, *pack);
            }
            continue;
        }
        // The runtime type picks the tile, whose address is kept for RefreshDailyDeal. A daily
        // pack of none of these types is passed over.
        if (const auto* kit = dynamic_cast<const StoreModel::DailyDealUpgradeKitSC*>(pack.get())) {
            _dailyDeals.push_back(&Place(parent, BuildDailyDealUpgradeKitSCPackItem, *kit));
        } else if (dynamic_cast<const StoreModel::DailyDealSC*>(pack.get())) {
            _dailyDeals.push_back(&Place(parent, BuildDailyDealPackItem, *pack));
        } else if (dynamic_cast<const StoreModel::DailyDealBlueprint*>(pack.get())) {
            _dailyDeals.push_back(&Place(parent, BuildDailyDealBlueprintPackItem, *pack));
        }
    }
    const bool tall = parent.grid->CellSize() == TallCell;
    const int rows = tiles.size() == 1 || tall ? 1 : OrdinaryRows;
    parent.grid->SetConstraint(GridLayout::Constraint::FixedRowCount, rows);
    // Rounds up: five ordinary tiles in two rows give (5 + 1) / 2 = 3 columns. No tiles would give
    // 0, which the lower bound raises to 1 because FitTilesToHeader divides by it.
    const int columns = std::max(1, static_cast<int>((tiles.size() + rows - 1) / rows));
    parent.FitTilesToHeader(tall ? TallCell : TileCell, columns);
}

Vector2 StoreView::GetCurrentScroll() const {
    return {-scrollView->Offset(), 0.0f};
}

// Takes what GetCurrentScroll gives: an offset of 250 is reported as x = -250 and turned back
// here. The layout is rebuilt first, so that the offset applies to the present tiles.
void StoreView::ScrollToInstant(Vector2 position) {
    _content->RebuildLayout();
    scrollView->StopMovement();
    scrollView->SetOffset(-position.x);
}

void StoreView::ScrollToSection(const std::string& name) {
    StoreDivisor* section = FindSection(name);
    // Returning before the stop means that an unknown name leaves a pending scroll alone.
    if (!section) return;
    _scrolling.Stop();
    _scrolling = StartRoutine(ScrollWhenLaidOut(*section));
}

// Holds a Ref instead of a reference, because the section may be destroyed during the frames
// waited; it is tested again after them.
Routine StoreView::ScrollWhenLaidOut(Ref<StoreDivisor> target) {
    for (int frame = 0; frame < FramesBeforeScrolling; ++frame) co_await EndOfFrame();
    if (!target) co_return;
    const float viewport = UIRect::Of(scrollView->Owner()).Width();
    const UIRect& section = UIRect::Of(target->Owner());
    // The section's left edge, measured from the content's.
    const float x =
        _content->WorldToLocal(section.WorldPosition()).x + section.LocalRect().x - _content->LocalRect().x;
    // With a viewport of 1000 and a section at 900, the goal is 900 - 200 = 700. The clamp holds
    // the first sections at 0 and the last ones at the end of the strip.
    const float goal = std::clamp(x - ScrollLead * viewport, 0.0f, scrollView->MaxOffset());
    const float start = scrollView->Offset();
    if (goal <= start) co_return;
    // Two live tweens would both set the offset in turn.
    _scrollTween.Kill();
    _scrollTween = Tween::Over(*this, ScrollSeconds, [this, start, goal](float t) {
                       scrollView->SetOffset(start + (goal - start) * t);
                   }).SetEase(Ease::InSine);
}

void StoreView::RefreshDailyDeal(UniqueId id, bool soldOut) {
    for (IDailyDealPackItem* deal : _dailyDeals) {
        if (deal->Id() == id) deal->SetSoldOut(soldOut);
    }
}

void StoreView::RefreshDailyDeals(const StoreModel::Divisor& section) {
    for (IDailyDealPackItem* deal : _dailyDeals) deal->Object().Destroy();
    _dailyDeals.clear();
    // The daily section is found by the enum's own name, so the model has to file it under exactly
    // that.
    StoreDivisor* header = FindSection(std::string(EnumName(PackCategory::Daily)));
    if (!header) return;
    // Has to precede InstantiatePacks, which ends in FitTilesToHeader, and that adds the
    // count-down's width only while refreshGroup is active.
    header->SetNewRefreshAtTime(section.RefreshAt);
    InstantiatePacks(*header, section.Packs);
    header->Owner().SetActive(!section.Packs.empty());
}

StoreDivisor* StoreView::FindSection(const std::string& name) const {
    const auto found = _sectionsByName.find(name);
    return found != _sectionsByName.end() && found->second ? found->second.Get() : nullptr;
}

namespace {

Node Section(StoreDivisor& divisor, Vector2 cell) {
    const Node header =
        Row(Gap::Medium, Block(Colors::Accent).Rounded(4.0f).Size(Gap::Tiny, 48.0f),
            Title().FontSize(TextSize::Heading).Wrapping(false).Into(divisor._title),
            Row(Gap::Tiny, Icon("glyph/timer", 32.0f),
                Digits(TextSize::Body).Tint(Colors::Muted).Wrapping(false).Into(divisor._refreshIn))
                .Into(divisor.refreshGroup));
    return Column(Gap::Small, header,
                  Grid(0, cell, Gap::Small)
                      .Into(divisor.tiles)
                      .Configure<GridLayout>([&divisor](GridLayout& grid) {
                          divisor.grid = grid;
                          // A starting value; InstantiatePacks sets the row count again from the
                          // number of tiles.
                          grid.SetConstraint(GridLayout::Constraint::FixedRowCount, OrdinaryRows);
                      }))
        .AlignX(Align::Start);
}

}  // namespace

void BuildStoreDivisor(StoreDivisor& divisor) {
    Compose(divisor, Section(divisor, TileCell));
}

void BuildChestStoreDivisor(StoreDivisor& divisor) {
    Compose(divisor, Section(divisor, TallCell));
}

void BuildStoreView(StoreView& view) {
    // Categories not listed here fall back to BuildPackItem in InstantiatePacks.
    view.TemplatePerPackCategory = {{PackCategory::ChestBlueprint, BuildChestPackItem},
                                    {PackCategory::ChestUpgradeKit, BuildChestPackItem}};
    // The top bar above has the way back; a second back button here would say the same.
    Node header = Row(Gap::Medium, Title("store.title"));
    Page(view,
         Column(Gap::Small, header.Padding({.top = TopBarRoom}),
                HorizontalScroll(
                    Row(Gap::Margin).AlignY(Align::Start).Padding({.right = Gap::Margin}).Into(view._content))
                    .Grow()
                    .Into(view.scrollView)));
}

}  // namespace velkor
