/*
 * Draws the card that sums up a car offer: shared texts above the car's picture, on a coloured
 * block. The factory hands it out behind an interface and still empty, so its user calls `Setup`
 * to fill it and `SetParent` to place it. The view passes the shared part of its model on to the
 * nested base card.
 */
#include "screens/store/car_offer_summary_card.h"

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "screens/game/view_controller_factory.h"
#include "ui/theme/theme.h"

namespace velkor {

void BaseOfferSummaryCard::Setup(const BaseOfferSummaryCardViewModel& model) {
    offerTypeLbl->SetText(model.OfferType);
    offerNameLbl->SetText(model.OfferName);
    offerDiscountLbl->SetText(model.OfferDiscount);
}

void CarOfferSummaryCardView::Setup(const CarOfferSummaryCardViewModel& model) {
    baseCard->Setup(model.BaseModel);
    carImg->SetSprite(model.CarSprite);
    // Replaces the raised colour that the block is built with. A model that names no colour brings
    // its default, white.
    customBgImg->SetColor(model.CustomBgColor);
}

namespace {

void BuildBaseOfferSummaryCard(BaseOfferSummaryCard& card) {
    using namespace theme;
    Compose(card,
            Column(Gap::Tiny, Caption().Tint(Colors::Muted).UpperCase().Into(card.offerTypeLbl),
                   Heading().Into(card.offerNameLbl),
                   Row(Gap::None,
                       Heading().FontSize(TextSize::Caption).Tint(Colors::Ink).Into(card.offerDiscountLbl))
                       .Padding(Gap::Small, 4.0f)
                       .Background(Colors::Danger)
                       .Leaning()
                       .AlignSelf(Align::Start)));
}

}  // namespace

void BuildCarOfferSummaryCardView(CarOfferSummaryCardView& view) {
    using namespace theme;
    // The block comes first in the layers so that it lies behind the texts and the picture.
    Compose(view, Layers(Block(Colors::Raised).Rounded(PanelRadius).Into(view.customBgImg),
                         Column(Gap::Small, Widget(BuildBaseOfferSummaryCard).Into(view.baseCard),
                                Artwork("", {360.0f, 150.0f}).Into(view.carImg))
                             .Padding(Gap::Medium))
                      .Width(420.0f));
}

void CarOfferCardViewController::SetParent(UIRect& parent) {
    // Keeps the position relative to the parent, so the card moves along with its new parent and
    // does not hold its old place on screen.
    _view->Owner().SetParent(&parent.Owner(), Keep::LocalPose);
}

auto ViewControllerFactory::CreateCarOfferCard() const -> Made<ICarOfferSummaryCardViewController> {
    return Make<CarOfferCardViewController>();
}

}  // namespace velkor
