#pragma once

#include "car/presentation/versus_display.h"
#include "screens/race/versus/race_tag.h"
#include "screens/race/versus/raw_image_tile_offset_animation.h"

namespace velkor {

/// Signal bars: one for a bad connection, four for an excellent one.
class LatencyIcon final : public UIComponent {
public:
    void Setup(LatencyClass state);

    std::vector<Ref<Graphic>> bars;  ///< by `LatencyClass`
};

/// One row of the position list.
class PositionTag final : public ARaceTag {
public:
    void Clear() override;
    /// Shows the chequered stripe of a racer who has finished.
    void TakeFlag(bool enable);
    void StopTakeFlagAnimation() { stripeScroller->Stop(); }
    void UpdateLatency(LatencyClass latency) { latencyIcon->Setup(latency); }

    Ref<Graphic> background;
    Ref<ChequeredStripe> takeFlagStripe;
    Ref<RawImageTileOffsetAnimation> stripeScroller;
    Ref<LatencyIcon> latencyIcon;

private:
    void ShowSide(bool isOpponent) override;
};

void BuildPositionTag(PositionTag& tag);

}  // namespace velkor
