/*
 * Works out the usable part of the screen, from the real screen or from a simulated device, and
 * derives its height share and edge gaps from it. The other methods all start from GetSafeArea, so
 * a simulated device affects them too.
 */
#include "ui/widgets/layout/safe_area_utils.h"

#include "engine/input/screen.h"
#include "engine/scene/world.h"

namespace velkor {

Rect SafeAreaUtils::GetSafeArea() const {
    const Screen& screen = Service<Screen>();
    // Shares of the height become screen units, so a simulated notch fits any resolution. The band
    // spans the full width, which leaves no side gaps.
    const auto band = [size = screen.Size()](float bottom, float height) {
        return Rect{0.0f, bottom * size.y, size.x, height * size.y};
    };
    switch (simulatedDevice) {
        case SimulatedDeviceType::iPhoneX: return band(0.04187192f, 0.9039409f);
        case SimulatedDeviceType::iPhoneXsMax: return band(0.03794643f, 0.9129464f);
        case SimulatedDeviceType::Pixel3XL: return band(0.0f, 0.94222975f);
        case SimulatedDeviceType::OneVision: return band(0.0f, 0.9337302f);
        case SimulatedDeviceType::Notchless: return band(0.0f, 1.0f);
        case SimulatedDeviceType::None: break;
    }
    return screen.SafeArea();
}

float SafeAreaUtils::GetNormalizedHeight() const {
    return GetSafeArea().height / Service<Screen>().Size().y;
}

// The top gap comes first, then the bottom one: on a height of 1000, an area from 40 to 940 gives
// 60 and 40.
Vector2 SafeAreaUtils::VerticalOffset() const {
    const Rect area = GetSafeArea();
    return {Service<Screen>().Size().y - area.Max().y, area.y};
}

// The right gap comes first, then the left.
Vector2 SafeAreaUtils::HorizontalOffset() const {
    const Rect area = GetSafeArea();
    return {Service<Screen>().Size().x - area.Max().x, area.x};
}

}  // namespace velkor
