#pragma once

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

    Event<bool> OnResult;
    Ref<Label> title;
    Ref<Label> msg;
    Ref<Label> yes;
    Ref<Label> no;
};

void BuildConfirmationPopUpView(ConfirmationPopUpView& view);

}  // namespace velkor
