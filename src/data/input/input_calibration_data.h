#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/curve.h"

namespace velkor {

/// How holding left or right ramps the steering. The times are seconds for a full swing at sensitivity 1.
class InputLeftRightCalibrationData {
public:
    float singleInputMaxTime = 1.0f;  ///< toward the side that is held
    float bothInputMaxTime = 2.0f;    ///< back to the middle while both are held
    float noInputMaxTime = 0.5f;      ///< back to the middle while none is
    std::vector<Curve> curves;        ///< from the ramped input to the steering direction

    int CurvesNumber() const { return static_cast<int>(curves.size()); }
    const Curve& GetCurve() const { return curves.at(_currentCurveIndex); }

    int CurrentCurveIndex() const { return _currentCurveIndex; }
    void SetCurrentCurveIndex(int index) {
        _currentCurveIndex = std::min(std::max(index, 0), CurvesNumber() - 1);
    }

    void Fields(auto& field) {
        field("singleInputMaxTime", singleInputMaxTime);
        field("bothInputMaxTime", bothInputMaxTime);
        field("noInputMaxTime", noInputMaxTime);
        field("curves", curves);
        field("currentCurveIndex", _currentCurveIndex);
    }

private:
    int _currentCurveIndex = 0;
};

struct InputSwipeDeltaCalibrationData {
    float noInputDegSpeed = 40.0f;
    float inchesRadius = 0.2f;

    float InchesToDeg() const { return 1.0f / inchesRadius; }

    void Fields(auto& field) {
        field("noInputDegSpeed", noInputDegSpeed);
        field("inchesRadius", inchesRadius);
    }
};

/// The feel of the touch and key steering.
struct InputCalibrationData {
    InputLeftRightCalibrationData leftRightData;
    InputSwipeDeltaCalibrationData swipeDeltaData;

    /// A fresh copy of the packaged values, free to be edited.
    static InputCalibrationData Load();

    void Fields(auto& field) {
        field("leftRightData", leftRightData);
        field("swipeDeltaData", swipeDeltaData);
    }
};

}  // namespace velkor
