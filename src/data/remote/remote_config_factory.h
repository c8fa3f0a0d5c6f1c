#pragma once

#include "data/remote/i_remote_config.h"

namespace velkor {

/// Keeps one remote-configuration record up to date. A record class has one in a world's services:
///
///     struct TuningFactory : RemoteConfigFactory<Tuning> {
///         TuningFactory() : RemoteConfigFactory("Tuning") {}
///     };
///     ... Service<TuningFactory>().Get()->topSpeed
template <class T>
class RemoteConfigFactory {
public:
    explicit RemoteConfigFactory(std::string key)
        : RemoteConfigFactory(IRemoteConfig::Current(), std::move(key)) {}

    RemoteConfigFactory(IRemoteConfig& config, std::string key)
        : _cached(config.Get(key, _default)),
          _onChanged(
              config.Changed().Subscribe([this, &config, key] { _cached = config.Get(key, _default); })) {}

    RemoteConfigFactory(const RemoteConfigFactory&) = delete;
    RemoteConfigFactory& operator=(const RemoteConfigFactory&) = delete;

    /// Never null.
    const std::shared_ptr<T>& Get() const { return _override ? _override : _cached; }

    /// What `Get` gives while the document lacks the record.
    const std::shared_ptr<T>& Default() const { return _default; }

    /// Wins over the document; null ends that.
    void SetOverride(std::shared_ptr<T> record) { _override = std::move(record); }

private:
    std::shared_ptr<T> _default = std::make_shared<T>();
    std::shared_ptr<T> _override;
    std::shared_ptr<T> _cached;
    Subscription _onChanged;
};

}  // namespace velkor
