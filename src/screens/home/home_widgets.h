#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/date_time.h"
#include "foundation/unique_id.h"
#include "screens/home/piggy_bank_model.h"
#include "ui/theme/theme.h"

namespace velkor {

/// A shake that loops to draw the eye to a notice.
struct NotificationViewAnimator {
    float duration = 0.6f;   ///< s of one shake
    float strength = 90.0f;  ///< degrees about z
    float strengthScale = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    float delay = 2.4f;  ///< s before each loop
    Tween anim;

    /// Restarts a running shake rather than stacking another.
    void Animate(UIRect& rect);
    void Stop();
};

struct OfferNotificationViewModel {
    bool Display = false;
    std::string SpriteCar;
    DateTime ExpiresAt;
};

/// The best live offer, with the time it has left.
class OfferNotificationView final : public UIComponent {
public:
    void Setup(const OfferNotificationViewModel& model);
    void Expire();
    void UpdateRemainingTime();
    int GetSecondsRemaining() const;

    Event<> OnExpired;
    Ref<Picture> imageCar;
    Ref<Label> offerTimer;

private:
    void OnUpdate() override { UpdateRemainingTime(); }

    DateTime _expiresAt;
    NotificationViewAnimator _pulseAnimation{.strength = 12.0f, .strengthScale = 0.12f};
    bool _expired = true;
    int _shownSeconds = -1;
};

void BuildOfferNotificationView(OfferNotificationView& view);

/// The piggy bank's fill, or the time left to break it once it is full.
class PiggyBankNotificationView final : public UIComponent {
public:
    void Setup(const std::optional<PiggyBankModel>& model);
    UIRect& Center() const { return *center; }
    void UpdateRemainingTime();

    Ref<Label> _endsIn, _textGetNow, _levelLabel;
    Ref<SceneObject> _gameObjectEndsInContainer, _sliderXPContainer;
    Ref<Slider> _sliderXP;
    Ref<UIRect> center;  ///< where the home screen's trophy tokens fly

private:
    void OnUpdate() override { UpdateRemainingTime(); }

    std::optional<DateTime> _endsAt;
    bool _complete = false;
    NotificationViewAnimator _pulseAnimation{.strength = 12.0f, .strengthScale = 0.12f};
    int64_t _shownSeconds = -1;
};

void BuildPiggyBankNotificationView(PiggyBankNotificationView& view);

/// A tour's stop on the tour map, filled by the map.
struct TourInfoMapModel {
    std::string TourIcon;
    bool Behind = false;
    bool After = false;
    int Cars = 0;
    UniqueId Id;
    std::string Trophies;
    Color TrophiesBgColor;
};

}  // namespace velkor
