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

class CarItem;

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

struct ServiceViewModel {
    bool Display = false;
    std::shared_ptr<const CarItem> Car;
};

/// A car's fuel: a bar, the units left, and the time until the next one.
class ServiceView final : public UIComponent {
public:
    void Setup(const ServiceViewModel& model);
    void RefuelClicked() { OnRefuelClicked(); }
    UIRect& GetServiceRect() const { return *_root; }
    UIRect& GetRefuelRect() const { return *_enabledRefuel; }

    Event<> OnRefuelClicked;

    Ref<UIRect> _root;
    Color _positiveColor = theme::Colors::Good;
    Color _negativeColor = theme::Colors::Danger;
    Ref<Graphic> _serviceBarEmpty, _serviceBarFill;
    Ref<UIRect> _enabledRefuel;
    Ref<SceneObject> _disabledRefuel;
    Ref<Label> _serviceValue, _refillingTimer;

private:
    void OnUpdate() override;
    void UpdateVisual();

    std::shared_ptr<const CarItem> _selectedCar;
    int _shownService = -1;
    int _shownMax = -1;
    int64_t _shownTimerSeconds = -1;
};

void BuildServiceView(ServiceView& view);

struct TourInfoModel {
    bool Display = false;
    std::string TrophiesText;
    std::string TourIcon;
    std::string TourTitle;
    bool DisplayProgressBar = false;
    float BarProgress = 0.0f;  ///< 0..1
    std::function<void()> OnTourClicked;
};

/// The active car's tour: its icon, name and the trophies towards the next.
class TourInfoView final : public UIComponent {
public:
    void Setup(const TourInfoModel& model);
    void TourInfoClicked() {
        if (_onTourInfoClicked) _onTourInfoClicked();
    }
    UIRect& GetTourInfoRect() const { return *_root; }

    Ref<UIRect> _root;
    Ref<Picture> _tourIcon;
    Ref<Label> _trophyText, _titleText;
    Ref<SceneObject> _progressBarGroup;
    Ref<Slider> _progressBarFill;

private:
    std::function<void()> _onTourInfoClicked;
};

void BuildTourInfoView(TourInfoView& view);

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
