#pragma once

#include <functional>
#include <string>

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"

namespace velkor {

struct TourInfoModel {
    bool display = false;
    std::string tourIcon;  ///< sprite
    std::string tourTitle;
    std::string trophiesText;  ///< "t/m" toward the next tour, or "t" in the last
    bool displayProgressBar = false;
    float barProgress = 0.0f;       ///< 0 to 1
    std::function<void()> onClick;  ///< may be empty
};

/// A car's tour: its badge and name, and its trophies toward the next one.
class TourInfoView final : public UIComponent {
public:
    void Setup(const TourInfoModel& model);

    Ref<Picture> tourIcon;
    Ref<Label> tourTitle, trophies;
    Ref<Slider> progressBar;
};

void BuildTourInfoView(TourInfoView& view);

}  // namespace velkor
