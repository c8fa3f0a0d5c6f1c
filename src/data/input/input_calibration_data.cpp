/*
 * Decodes the packaged steering calibration anew on each call.
 */
#include "data/input/input_calibration_data.h"

#include "data/asset_file.h"

namespace velkor {

InputCalibrationData InputCalibrationData::Load() {
    return ReadAssetFile<InputCalibrationData>("input_calibration");
}

}  // namespace velkor
