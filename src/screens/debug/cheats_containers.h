#pragma once

#include <memory>
#include <string>

#include "data/cars/car_part_identifier.h"
#include "engine/core/event.h"

namespace velkor {

class GameContext;
class InputLeftRightCalibrationData;
struct FTUEContext;
struct InputCalibrationData;
struct UIContext;

/// One group of cheats on the debug panel. It knows the game's contexts, and tells the panel which of its
/// properties a tester changed.
class CheatsContainerBase {
public:
    virtual ~CheatsContainerBase() = default;

    virtual void SetDependencies(GameContext& game, UIContext& ui, FTUEContext& ftue);
    void OnPropertyChanged(const std::string& propertyName) { PropertyChanged(*this, propertyName); }

    GameContext* gameContext = nullptr;
    UIContext* uiContext = nullptr;
    FTUEContext* ftueContext = nullptr;
    Event<CheatsContainerBase&, const std::string&> PropertyChanged;

protected:
    /// Stores a property's new value and tells the panel, unless the property already held it.
    template <class T>
    void Change(T& property, T value, const std::string& propertyName) {
        if (property == value) return;
        property = std::move(value);
        OnPropertyChanged(propertyName);
    }
};

// The groups that have no cheats yet.
class FlowCheatsContainer : public CheatsContainerBase {};
class FTUECheatsContainer : public CheatsContainerBase {};
class StoreDebugContainer : public CheatsContainerBase {};
class FeaturePreviewCheatsContainer : public CheatsContainerBase {};
class CameraConfigCheatsContainer : public CheatsContainerBase {};
class MiscCheatsContainer : public CheatsContainerBase {};
class MatchRecordCheatsContainer : public CheatsContainerBase {};

class ProfileCheatsContainer : public CheatsContainerBase {
public:
    /// The access token that a tester entered; empty until then.
    const std::string& AccessToken() const { return _accessToken; }
    void SetAccessToken(std::string token) { Change(_accessToken, std::move(token), "accessToken"); }

private:
    std::string _accessToken;
};

/// A car, a track and the level of each of the car's parts, for a tester to try.
class TrainingCheatsContainer : public CheatsContainerBase {
public:
    int CarIndex() const { return _carIndex; }
    void SetCarIndex(int index) { Change(_carIndex, index, "carIndex"); }
    /// The part whose level the panel edits.
    CarPartIdentifier Part() const { return _part; }
    void SetPart(CarPartIdentifier part) { Change(_part, part, "part"); }
    const PartLevels& AbsoluteLevels() const { return _absoluteLevels; }
    void SetAbsoluteLevel(CarPartIdentifier part, int level) {
        Change(_absoluteLevels[part], level, "absoluteLevels");
    }
    int TrackIndex() const { return _trackIndex; }
    void SetTrackIndex(int index) { Change(_trackIndex, index, "trackIndex"); }

private:
    int _carIndex = 0;
    CarPartIdentifier _part = CarPartIdentifier::engine;
    PartLevels _absoluteLevels = StockPartLevels();
    int _trackIndex = 0;
};

/// The left-right steering's feel, starting from the game's own calibration.
class GameplayInputCheatsContainer : public CheatsContainerBase {
public:
    /// Also takes the game's steering calibration and starts from its left-right values.
    void SetDependencies(GameContext& game, UIContext& ui, FTUEContext& ftue) override;
    /// Takes these values without telling the panel: they are where the properties start, not a change.
    void SetLeftRightInternal(const InputLeftRightCalibrationData& data);

    /// The game's calibration; null before the contexts are set.
    const std::shared_ptr<const InputCalibrationData>& InputData() const { return _inputData; }

    int LeftRightInputCurveIndex() const { return _leftRightInputCurveIndex; }
    void SetLeftRightInputCurveIndex(int index) {
        Change(_leftRightInputCurveIndex, index, "leftRightInputCurveIndex");
    }
    float LeftRightSingleInputMaxTime() const { return _leftRightSingleInputMaxTime; }
    void SetLeftRightSingleInputMaxTime(float seconds) {
        Change(_leftRightSingleInputMaxTime, seconds, "leftRightSingleInputMaxTime");
    }
    float LeftRightBothInputMaxTime() const { return _leftRightBothInputMaxTime; }
    void SetLeftRightBothInputMaxTime(float seconds) {
        Change(_leftRightBothInputMaxTime, seconds, "leftRightBothInputMaxTime");
    }
    float LeftRightNoInputMaxTime() const { return _leftRightNoInputMaxTime; }
    void SetLeftRightNoInputMaxTime(float seconds) {
        Change(_leftRightNoInputMaxTime, seconds, "leftRightNoInputMaxTime");
    }

private:
    std::shared_ptr<const InputCalibrationData> _inputData;
    int _leftRightInputCurveIndex = 0;
    float _leftRightSingleInputMaxTime = 0.0f;
    float _leftRightBothInputMaxTime = 0.0f;
    float _leftRightNoInputMaxTime = 0.0f;
};

}  // namespace velkor
