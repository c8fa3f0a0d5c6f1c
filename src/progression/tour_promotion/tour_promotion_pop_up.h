#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/math/color.h"
#include "foundation/unique_id.h"
#include "screens/matchmaking/matchmaking_widgets.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;

struct TourPromotionPopUpModel {
    std::string TourIcon;  ///< sprite
    std::string TourTitle;
    std::string CarIcon;  ///< sprite
    std::string CarTitle;
    std::string CarCategory;  ///< sprite
    std::vector<TrackThumbViewModel> TourTracks;
    Color LeftBgColor, MidBgColor, RightBgColor, GlowBgColor;
};

/// The tour's badge, title and tracks over its colours, under the car that has reached it.
class TourPromotionPopUpView final : public AView<TourPromotionPopUpModel> {
public:
    /// As many as the longest tour of the catalogue has, so that a player reads every track of the tour.
    static constexpr size_t TrackSlots = 6;

    void Setup(const TourPromotionPopUpModel& model) override;
    void Close() { OnClosed(); }

    Ref<Picture> _tourIcon;
    Ref<Label> _tourTitle;
    Ref<Picture> _carIcon;
    Ref<Label> _carTitle;
    Ref<Picture> _carCategoryIcon;
    std::array<Ref<TrackThumbView>, TrackSlots> _trackThumbs;
    Ref<Graphic> _leftBgImg, _midBgImg, _rightBgImg, _glowBgImg;
    Event<> OnClosed;
};

void BuildTourPromotionPopUpView(TourPromotionPopUpView& view);

class ITourPromotionPopUpController {
public:
    virtual ~ITourPromotionPopUpController() = default;
    virtual void Setup(GameContext& gameContext, UniqueId carId, UniqueId tourId) = 0;
};

/// Celebrates a car reaching a new tour. Presenting it remembers the tour for the active car, so that each
/// car is promoted once for each tour above the highest it has been promoted for.
class TourPromotionPopUpController final : public AViewController<TourPromotionPopUpView>,
                                           public ITourPromotionPopUpController {
public:
    explicit TourPromotionPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, UniqueId carId, UniqueId tourId) override;
    void Present(bool wasOnScreen) override;
    void Close();

private:
    void RegisterViewEvents() override;

    GameContext* _gameContext = nullptr;
    int _tour = 0;
    UniqueId _tourId;
};

}  // namespace velkor
