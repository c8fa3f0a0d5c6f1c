/*
 * Explains the piggy bank in a pop-up of pages with two arrows. The view keeps the page index, and
 * both arrows go through PageIndex, which switches the pages and the arrows together so that they
 * cannot disagree. The controller passes the model to the view and closes the pop-up when the view
 * raises OnClose. Its Setup has to come before the first such event, because the handler uses the
 * stored game context.
 */
#include "screens/store/piggy_bank_info_pop_up.h"

#include "engine/scene/scene_object.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/piggy_bank_level_view.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/theme.h"

namespace velkor {

void PiggyBankInfoPopUpView::Setup(const PiggyBankInfoPopUpModel& model) {
    PageIndex(0);
    // The badges show levels 0 and 1, which the level view ranks as "E" and "D".
    piggyBankLevelView1->Setup(model.ProfileSprite, 0);
    piggyBankLevelView2->Setup(model.ProfileSprite, 1);
}

void PiggyBankInfoPopUpView::PageIndex(int index) {
    pageIndex = index;
    for (int page = 0; page < std::ssize(pages); ++page) pages[page]->SetActive(page == index);
    // std::ssize is signed, so with no pages the bound is -1 and the arrow is off; an unsigned
    // size would wrap around. With two pages, page 0 offers only next and page 1 only previous.
    buttonNext->SetActive(index < std::ssize(pages) - 1);
    buttonPrevious->SetActive(index > 0);
}

void PiggyBankInfoPopUpView::PageNext() {
    // The guard stands here because PageIndex does not check its range: an index past the end
    // would hide every page.
    if (pageIndex < std::ssize(pages) - 1) PageIndex(pageIndex + 1);
}

void PiggyBankInfoPopUpView::PagePrevious() {
    if (pageIndex > 0) PageIndex(pageIndex - 1);
}

void BuildPiggyBankInfoPopUpView(PiggyBankInfoPopUpView& view) {
    using namespace theme;
    const auto step = [](const char* icon, Color tint, const char* key) {
        return Row(Gap::Medium, Icon(icon, 64).Tint(tint), Body(key).Wrapping().Grow()).FillWidth();
    };
    // Into adds this page to view.pages, so the order in which the two nodes are made is the page
    // order: this one is page 0, the tiers page 1.
    const Node howItWorks =
        Column(Gap::Medium, Icon("icons/piggy_bank", 160).AlignSelf(Align::Center),
               step("icons/trophy", Colors::SoftCurrency, "piggy_bank.info_fill"),
               step("glyph/lock_open", Colors::Good, "piggy_bank.info_open"),
               step("glyph/hourglass_empty", Colors::Danger, "piggy_bank.info_last_chance"))
            .Into(view.pages);
    const Node tiers = Column(Gap::Medium, Body("piggy_bank.info_tiers").Wrapping().Centered(),
                              Row(Gap::Medium, Widget(BuildPiggyBankLevelView).Into(view.piggyBankLevelView1),
                                  Icon("glyph/arrow_forward", 48).Tint(Colors::Accent),
                                  Widget(BuildPiggyBankLevelView).Into(view.piggyBankLevelView2))
                                  .Centered())
                           .Into(view.pages);
    const Node arrows = Row(Gap::Medium,
                            IconButton("glyph/chevron_left")
                                .Named("PiggyBankInfoPrevious")
                                .OnClick(view, &PiggyBankInfoPopUpView::PagePrevious)
                                .Into(view.buttonPrevious),
                            Spacer(),
                            IconButton("glyph/chevron_right", ButtonKind::Accent)
                                .Named("PiggyBankInfoNext")
                                .OnClick(view, &PiggyBankInfoPopUpView::PageNext)
                                .Into(view.buttonNext))
                            .FillWidth();
    // Both pages lie in one layer stack of fixed height, so turning a page does not move the
    // arrows.
    PopUp(view,
          Column(Gap::Medium, Title("piggy_bank.info_title").Centered(),
                 Layers(howItWorks, tiers).Height(440.0f), arrows)
              .Width(880.0f),
          CloseButton().OnClick(view, &PiggyBankInfoPopUpView::Close));
}

auto ViewControllerFactory::CreatePiggyBankInfoPopUp(const PiggyBankInfoPopUpModel& model) const
    -> Made<PiggyBankInfoPopUpController> {
    auto popUp = std::make_shared<PiggyBankInfoPopUpController>(_uiContext);
    // Setup runs before the pop-up is handed out, so a caller gets it with its model already in
    // the view.
    popUp->Setup(_gameContext, model);
    return popUp;
}

void PiggyBankInfoPopUpController::Setup(GameContext& game, const PiggyBankInfoPopUpModel& model) {
    // Kept as a plain pointer without ownership, so the game context has to outlive the
    // controller.
    gameContext = &game;
    _view->Setup(model);
}

void PiggyBankInfoPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnClose.Subscribe([this] {
        gameContext->menuAudioPlayer->MainClick();
        ClosePopUp();
    });
}

}  // namespace velkor
