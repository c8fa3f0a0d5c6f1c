#pragma once

#include <string>

#include "engine/canvas/ui_component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;
class Label;
class Graphic;
class Picture;
class UIRect;

/// The texts that every offer's summary card shows.
struct BaseOfferSummaryCardViewModel {
    std::string OfferType;
    std::string OfferName;
    std::string OfferDiscount;
};

struct CarOfferSummaryCardViewModel {
    BaseOfferSummaryCardViewModel BaseModel;
    std::string CarSprite;
    Color CustomBgColor = Color::White;
};

/// The part of a summary card that any offer shares: its kind, its name and its discount.
class BaseOfferSummaryCard final : public UIComponent {
public:
    void Setup(const BaseOfferSummaryCardViewModel& model);

    Ref<Label> offerTypeLbl, offerNameLbl, offerDiscountLbl;
};

/// A car offer summed up on a card: the shared texts over the car, on a colour of the offer's own.
class CarOfferSummaryCardView final : public AView<CarOfferSummaryCardViewModel> {
public:
    void Setup(const CarOfferSummaryCardViewModel& model) override;

    Ref<BaseOfferSummaryCard> baseCard;
    Ref<Picture> carImg;
    Ref<Graphic> customBgImg;
};

void BuildCarOfferSummaryCardView(CarOfferSummaryCardView& view);

class ICarOfferSummaryCardViewController {
public:
    virtual ~ICarOfferSummaryCardViewController() = default;
    virtual void Setup(const CarOfferSummaryCardViewModel& model) = 0;
    /// Under `parent`, keeping the card's own placement.
    virtual void SetParent(UIRect& parent) = 0;
};

/// Made without a model: whoever shows the card sets it up and places it.
class CarOfferCardViewController final : public AViewController<CarOfferSummaryCardView>,
                                         public ICarOfferSummaryCardViewController {
public:
    CarOfferCardViewController(GameContext&, UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(const CarOfferSummaryCardViewModel& model) override { _view->Setup(model); }
    void SetParent(UIRect& parent) override;

private:
    void RegisterViewEvents() override {}
    void UnregisterViewEvents() override {}
};

}  // namespace velkor
