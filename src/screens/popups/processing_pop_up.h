#pragma once

#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct ProcessingPopUpModel {};

/// Blocks the screen while a purchase is being paid.
class ProcessingPopUpView final : public AView<ProcessingPopUpModel> {
public:
    void Setup(const Model&) override {}
};

void BuildProcessingPopUpView(ProcessingPopUpView& view);

/// Whoever shows it closes it.
class ProcessingPopUpController final : public AViewController<ProcessingPopUpView> {
public:
    using AViewController::AViewController;
};

}  // namespace velkor
