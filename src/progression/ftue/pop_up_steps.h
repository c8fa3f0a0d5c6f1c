#pragma once

#include <memory>

#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class NoFuelPopupController;
class TourMapController;

/// Teaches refuelling: on the tour map it points at the fuel of a car that has run dry, and on the refuel
/// pop-up that opens from there at its confirm button. Listed under both tables it is two objects of one key.
class OutOfFuelStep final : public AFTUEStep, public IFTUENavigationStep, public IFTUEPopUpStep {
public:
    static constexpr std::string_view key_home_msg_1 = "ftue.out_of_fuel.home.msg.1";
    static constexpr std::string_view key_home_msg_2 = "ftue.out_of_fuel.home.msg.2";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "OutOfFuelStep"; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;
    bool Ready(IViewController& popUp) override;
    void Execute(IViewController& popUp) override;
    /// Pays nothing: the pop-up's set-up has paid the refill.
    void Complete() override;

private:
    bool ActiveCarNeedsRefuelling() const;
    Task<> SetupMap(std::shared_ptr<TourMapController> map);
    void SetupNoFuelPopup(NoFuelPopupController& popUp);
};

/// Explains the tour promotion pop-up the first time it shows.
class TourPromotionPopUpStep final : public AFTUEStep, public IFTUEPopUpStep {
public:
    static constexpr std::string_view key_tour_promotion_popup_msg_1 = "ftue.tour_promotion_popup.msg.1";
    static constexpr std::string_view key_tour_promotion_popup_msg_1_paid =
        "ftue.tour_promotion_popup.msg.1_paid";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "TourPromotionPopUpStep"; }
    bool Ready(IViewController& popUp) override;
    void Execute(IViewController& popUp) override;
};

}  // namespace velkor
