/*
 * Draws a chequered stripe from quads and scrolls it by raising its offset every frame, from
 * `Animate` until `Stop`.
 */
#include "screens/race/versus/raw_image_tile_offset_animation.h"

#include "engine/scene/time.h"

namespace velkor {

void ChequeredStripe::BuildMesh(UIMesh& mesh) {
    constexpr int Rows = 3;
    const Rect box = GetRect().LocalRect();
    if (box.IsEmpty()) return;
    const float side = box.height / Rows;
    const float period = 2.0f * side;
    for (int row = 0; row < Rows; ++row) {
        // Half a period more per row turns columns into a chequered pattern.
        const float phase = _offset + static_cast<float>(row) / 2.0f;
        const float y = box.y + static_cast<float>(row) * side;
        // Starts up to one period left of the box, so squares slide in cut. With offset 0.25 and
        // side 16, row 1 starts at -24: that square is clipped away, the next begins at 8.
        for (float x = box.x - (phase - std::floor(phase)) * period; x < box.Max().x; x += period) {
            const Rect square = Rect{x, y, side, side}.Intersection(box);
            const float strength = InverseLerp(box.x, box.Max().x, square.Center().x);
            if (!square.IsEmpty()) mesh.AddQuad(square, GetColor().WithAlpha(Alpha() * strength));
        }
    }
}

void RawImageTileOffsetAnimation::Animate() {
    if (!_startTime) _startTime = Time::Now();
}

void RawImageTileOffsetAnimation::OnUpdate() {
    if (!_startTime) return;
    // Exceeds 1 once the duration is over; scrolling goes on.
    const float progress = static_cast<float>(Time::Now() - *_startTime) / animationDuration;
    _rawImage->SetOffset(_rawImage->Offset() +
                         normalizedSpeedCurve.Evaluate(progress) * initialSpeed * Time::Delta());
}

}  // namespace velkor
