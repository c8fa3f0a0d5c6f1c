#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/ui_group.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct WaitPopUpModel {
    enum class Icon { Connection };

    Icon iconIndex = Icon::Connection;  ///< the place of the icon in the view's list
    float blinkFrequency = 1.0f;        ///< fades per second
};

/// Blinks an icon while the game waits for something that it cannot hurry.
class WaitPopUpView final : public AView<WaitPopUpModel> {
public:
    void Setup(const WaitPopUpModel& model) override;

    Ref<UIGroup> group;
    Ref<Picture> icon;

private:
    Tween _blinking;
};

void BuildWaitPopUpView(WaitPopUpView& view);

class WaitPopUpController final : public AViewController<WaitPopUpView> {
public:
    WaitPopUpController(UIContext& uiContext, const WaitPopUpModel& model) : AViewController(uiContext) {
        _view->Setup(model);
    }
};

}  // namespace velkor
