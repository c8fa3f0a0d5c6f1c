#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/canvas/text/label.h"
#include "foundation/text/formatting.h"

namespace velkor {

/// A number shown by a row of one-digit labels. Digits for which there is no label are left out.
class DigitLabel final : public UIComponent {
public:
    /// The first label gets the units.
    void SetValueAlignRight(int value, std::string_view empty = {}) {
        Show(Utils::BreakDigitsInverted(std::max(0, value), _digits), empty);
    }
    /// The first label gets the leading digit.
    void SetValueAlignLeft(int value, std::string_view empty = {}) {
        Show(Utils::BreakDigits(std::max(0, value), _digits), empty);
    }

    std::vector<Ref<Label>> singleDigitLabels;

private:
    void Show(size_t count, std::string_view empty) {
        for (size_t i = 0; i < singleDigitLabels.size(); ++i)
            singleDigitLabels[i]->SetText(i < count ? Constants::Digits(_digits[i]) : empty);
    }

    std::array<int, 10> _digits{};
};

}  // namespace velkor
