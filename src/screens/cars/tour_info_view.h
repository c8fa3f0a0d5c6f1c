#pragma once

#include <functional>
#include <string>

#include "ui/theme/theme.h"

namespace velkor {

struct TourData;

struct TourInfoModel {
    bool display = false;
    std::string trophiesText;
    std::string tourIcon;  ///< sprite name
    std::string tourTitle;
    bool displayProgressBar = false;
    float barProgress = 0.0f;             ///< 0 to 1, toward the next tour
    std::function<void()> onTourClicked;  ///< may be empty
};

/// A car on `tour` with `trophies`, shown: the tour's icon and name, and the trophies toward the next tour's
/// entry, "trophies/entry" with a bar; in the last tour the trophies alone, without one.
TourInfoModel TourProgress(const TourData& tour, int trophies);

/// A car's tour: its icon and name, its trophies and how far they are from the next tour.
class TourInfoView final : public UIComponent {
public:
    void Setup(const TourInfoModel& model);
    void TourInfoClicked() {
        if (_onTourInfoClicked) _onTourInfoClicked();
    }
    UIRect& GetTourInfoRect() const { return UIRect::Of(*root); }

    Ref<SceneObject> root, progressBarGroup;
    Ref<Picture> tourIcon;
    Ref<Label> trophyText, titleText;
    Ref<Slider> progressBarFill;

private:
    std::function<void()> _onTourInfoClicked;
};

void BuildTourInfoView(TourInfoView& view);

}  // namespace velkor
