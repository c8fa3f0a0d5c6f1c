#pragma once

#include <functional>

#include "ui/theme/theme.h"

namespace velkor {

struct TabButtonModel {
    bool isSelected = false;
    std::function<void()> onClick;
};

/// One tab of a row. The selected one is lit and ignores clicks.
class TabButtonView final : public UIComponent {
public:
    void Setup(TabButtonModel model);
    void Click();

    Ref<Button> button;

private:
    TabButtonModel _model;
};

theme::Node TabButton(std::string key, std::string icon = {});

}  // namespace velkor
