#pragma once

#include <functional>
#include <string>

#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct ShortLivedMessageViewModel {
    std::string message;
};

/// A line of text that shows for a moment and fades away.
class ShortLivedMessageView final : public AView<ShortLivedMessageViewModel> {
public:
    void Setup(const ShortLivedMessageViewModel& model) override { textMessage->SetText(model.message); }
    void Present(bool wasOnScreen) override;

    Event<> Dismissed;  ///< when it has faded
    Ref<Label> textMessage;
    Ref<UIGroup> group;
};

void BuildShortLivedMessageView(ShortLivedMessageView& view);

/// Calls back when its message has faded, and takes itself away.
class ShortLivedMessageViewController final : public AViewController<ShortLivedMessageView> {
public:
    ShortLivedMessageViewController(UIContext& uiContext, std::string message,
                                    std::function<void()> callback);

private:
    void RegisterViewEvents() override;
    void ViewDismissed();

    std::function<void()> _callback;
};

}  // namespace velkor
