#pragma once

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

namespace velkor {

struct ConfirmationPopUpModel {
    std::string title;
    std::string msg;
    std::string yes;
    std::string no;
};

/// A question with two answers.
class ConfirmationPopUpView final : public AView<ConfirmationPopUpModel> {
public:
    void Setup(const ConfirmationPopUpModel& model) override;
    /// Puts a currency before the text of the yes button; an empty name takes it away.
    void SetIcon(std::string_view sprite);

    Event<bool> OnResult;
    Ref<Label> title;
    Ref<Label> msg;
    Ref<Label> yes;
    Ref<Label> no;
    Ref<Picture> currencyIcon;
};

void BuildConfirmationPopUpView(ConfirmationPopUpView& view);

}  // namespace velkor
