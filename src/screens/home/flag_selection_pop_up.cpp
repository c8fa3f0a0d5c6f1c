/*
 * Lets the player pick a flag from a pop-up with a tab for each continent. The controller hands
 * the view the flag catalogue and the player's flag; the view spawns the tabs once per Setup and
 * the flags anew whenever a continent is shown. A click travels from the item through the view's
 * events to the controller, which plays the sound, changes the flag and closes the pop-up.
 * BuildFlagSelectionPopUpView has to run before Setup, as it fills the list that the tabs are made
 * from.
 */
#include "screens/home/flag_selection_pop_up.h"

#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {
namespace {

constexpr float FlagWidth = 96.0f;

void BuildContinentTabItem(ContinentTabItem& tab) {
    theme::Compose(tab, theme::Tab()
                            .FontSize(theme::TextSize::Caption)
                            .Width(400.0f)
                            .Into(tab.button)
                            .OnClick(tab, &ContinentTabItem::Clicked));
}

void BuildFlagItem(FlagItem& item) {
    using namespace theme;
    Compose(item, Card(Gap::Tiny, Block(Color::Black).Size(120.0f, 8.0f).Rounded(4.0f).Into(item.sideBar),
                       CountryFlag(FlagWidth).Into(item.flag), Heading().Centered().Into(item.code))
                      .Width(152.0f)
                      .OnClick(item, &FlagItem::Selected));
}

}  // namespace

std::string FlagLabel(const FlagData& flag) {
    // The default flag's code is no country's, so a localized word replaces it.
    return flag.isDefault ? LocalizedText("flags.world") : flag.code;
}

void ContinentTabItem::Setup(velkor::Continent continent, const std::string& title) {
    _continent = continent;
    // The theme's tab owns its label, so the label is found among the button's children instead of
    // being kept as a reference.
    button->Owner().GetComponentInChildren<Label>()->SetText(title);
}

void ContinentTabItem::SetState(bool active) {
    button->SetSelected(active);
}

void FlagItem::Setup(const FlagData& data, bool selected) {
    // Selected() reports this Id, so it must be set before the item can be clicked.
    Id = data.id;
    code->SetText(FlagLabel(data));
    flag->SetSprite(data.sprite);
    sideBar->SetColor(selected ? selectedColor : Color::Black);
}

void FlagSelectionPopUpView::Setup(const FlagSelectionPopUpModel& model) {
    _model = model;
    // Setup can run again on the same view: old tabs, their references and their subscriptions all
    // go before new ones are made, or the lists would hold destroyed items.
    tabsContent->DestroyChildren();
    _tabItems.clear();
    _tabSubscriptions.Clear();
    for (const ContinentInfo& info : continents) {
        ContinentTabItem& tab = theme::Spawn(*tabsContent, BuildContinentTabItem);
        tab.Setup(info.Continent, LocalizedText(info.LocalizationKey));
        // The event is raised here and not in ShowContinent, so the first continent, which Setup
        // opens itself, makes no click sound.
        _tabSubscriptions += tab.OnTabSelected.Subscribe([this](velkor::Continent continent) {
            ShowContinent(continent);
            OnContinentSelected();
        });
        _tabItems.emplace_back(tab);
    }
    // A flag that the catalogue lacks belongs to no continent: the first tab shows then.
    const auto selected = model.Flags->Get(model.SelectedFlag);
    ShowContinent(selected ? selected->continent
                           : (continents.empty() ? Continent::Europe : continents[0].Continent));
}

void FlagSelectionPopUpView::ShowContinent(Continent continent) {
    // Compares every tab with the continent, which lights the new tab and puts out the old one in
    // a single pass.
    for (const auto& tab : _tabItems) tab->SetState(tab->Continent() == continent);
    // Only the flags are replaced. The tabs must survive, because this may be running inside the
    // click of one of them.
    flagsContent->DestroyChildren();
    _flagItems.clear();
    _itemSubscriptions.Clear();
    for (const auto& flag : *_model.Flags) {
        if (flag->continent != continent) continue;
        FlagItem& item = theme::Spawn(*flagsContent, BuildFlagItem);
        // Marks the flag the model was set up with; a pick does not move the mark, since the
        // controller closes the pop-up on it.
        item.Setup(*flag, flag->id == _model.SelectedFlag);
        _itemSubscriptions += item.OnSelected.Subscribe([this](UniqueId id) { OnFlagSelected(id); });
        _flagItems.emplace_back(item);
    }
}

void BuildFlagSelectionPopUpView(FlagSelectionPopUpView& view) {
    using namespace theme;
    // The order here is the order of the tabs, and the first entry is also the fallback for an
    // unknown flag. A flag whose continent is missing from this list could not be reached.
    view.continents = {{Continent::Europe, "flags.europe"},
                       {Continent::AfricaMiddleEastAndIndia, "flags.africa_middle_east_india"},
                       {Continent::LatinAmericaAndTheCaribbean, "flags.latin_america"},
                       {Continent::AsiaPacific, "flags.asia_pacific"},
                       {Continent::UnitedStatesCanadaAndPuertoRico, "flags.north_america"},
                       {Continent::Other, "flags.other"}};
    PopUp(view,
          Column(Gap::Medium, Title("flags.title"),
                 Grid(3, {400.0f, TouchSize}, Gap::Small).Into(view.tabsContent),
                 VerticalScroll(Grid(0, {152.0f, 168.0f}, Gap::Small).Into(view.flagsContent)).Height(440.0f))
              .Width(1248.0f),
          CloseButton().OnClick(view, &FlagSelectionPopUpView::Closed));
}

auto ViewControllerFactory::CreateFlagSelectionPopUp() const -> Made<FlagSelectionPopUpController> {
    return Make<FlagSelectionPopUpController>();
}

FlagSelectionPopUpController::FlagSelectionPopUpController(GameContext& gameContext, UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {
    // Setup reads the _gameContext member and not its parameter, so it can run only after the
    // initializer list has bound it.
    Setup(gameContext);
}

void FlagSelectionPopUpController::Setup(GameContext&) {
    // The view keeps a pointer to the catalogue's flags and reads it at every change of tab, so
    // the database must outlive the view.
    _view->Setup({&_gameContext.configDatabase->Flags(), _gameContext.privateProfile->FlagId()});
}

void FlagSelectionPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnClosed.Subscribe([this] { ClosePopUp(); });
    _subscriptions +=
        _view->OnContinentSelected.Subscribe([this] { _gameContext.menuAudioPlayer->MainClickMinor(); });
    _subscriptions += _view->OnFlagSelected.Subscribe([this](UniqueId id) { OnFlagSelected(id); });
}

void FlagSelectionPopUpController::OnFlagSelected(UniqueId id) {
    _gameContext.menuAudioPlayer->MainClick();
    // No result is awaited: the pop-up closes straight after the change is requested.
    _gameContext.Actions().ChangeFlag(id);
    ClosePopUp();
}

}  // namespace velkor
