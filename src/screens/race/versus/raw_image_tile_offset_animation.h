#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/math/curve.h"

namespace velkor {

/// A chequered flag's pattern, three squares high, which fades out towards its left edge.
class ChequeredStripe final : public Graphic {
public:
    float Offset() const { return _offset; }
    /// In repeats of the pattern.
    void SetOffset(float offset) { Change(_offset, offset); }

private:
    void BuildMesh(UIMesh& mesh) override;

    float _offset = 0.0f;
};

/// Scrolls a stripe sideways, at a speed that follows a curve over time.
class RawImageTileOffsetAnimation final : public Component {
public:
    void SetRawImage(ChequeredStripe& image) { _rawImage = image; }
    /// Does nothing while it scrolls.
    void Animate();
    void Stop() { _startTime.reset(); }

    float animationDuration = 3.0f;  ///< s
    float initialSpeed = 5.0f;       ///< repeats a second
    Curve normalizedSpeedCurve = Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.15f);

private:
    void OnUpdate() override;

    Ref<ChequeredStripe> _rawImage;
    std::optional<double> _startTime;
};

}  // namespace velkor
