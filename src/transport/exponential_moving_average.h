/*
 * Folds samples one by one into a running mean and variance, without storing them.
 */
#pragma once

namespace velkor {

/// A mean and a variance that weigh recent samples most.
class ExponentialMovingAverage {
public:
    explicit ExponentialMovingAverage(int window) : _alpha(2.0f / static_cast<float>(window + 1)) {}

    void Add(float sample) {
        if (!_initialized) {
            _value = sample;
            _initialized = true;
            return;
        }
        // Measured from the old mean, before it moves. With window 3, alpha is 0.5: mean 10 and
        // sample 14 give mean 12 and variance 0.5 * (0 + 4 * 2) = 4.
        const float delta = sample - _value;
        _value += _alpha * delta;
        _variance = (1.0f - _alpha) * (_variance + delta * (_alpha * delta));
    }

    float Value() const { return _value; }
    float Var() const { return _variance; }

private:
    float _alpha;
    bool _initialized = false;
    float _value = 0.0f;
    float _variance = 0.0f;
};

}  // namespace velkor
