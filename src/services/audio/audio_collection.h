#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace velkor {

enum class AudioBanksLoadType { Async, Sync };

enum class AudioBanksLoadTiming {
    OnCreate,
    Start,
    Custom,  ///< something other than the player loads and releases the collection
};

/// One bank of the sound engine, and how far its loading has come.
class SoundBank : public Referable {
public:
    enum class BankLoadStatus { Unloaded, Loading, Loaded, FailToLoad, FailToUnload };

    explicit SoundBank(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return !_name.empty(); }
    BankLoadStatus Status() const { return _currentStatus; }

    Task<> LoadAsync();
    void LoadSync();
    void Unload();

private:
    bool BeginLoading();

    std::string _name;
    BankLoadStatus _currentStatus = BankLoadStatus::Unloaded;
};

/// The banks that one kind of player needs. Each kind derives from this and adds the names it posts; a
/// world has one of each, as a service.
class AudioCollection {
public:
    explicit AudioCollection(const std::vector<std::string>& bankNames,
                             AudioBanksLoadType loadType = AudioBanksLoadType::Async);

    /// Both keep `loadedBanks` up to date.
    void LoadBanks(std::set<const SoundBank*>& loadedBanks);
    void UnloadBanks(std::set<const SoundBank*>& loadedBanks);
    void LoadBanksAsync();
    void LoadBanksSync();

    /// Whether every bank is loaded.
    bool AddBanksLoaded() const;

    AudioBanksLoadType bankLoadType;
    AudioBanksLoadTiming bankLoadTiming = AudioBanksLoadTiming::OnCreate;
    std::deque<SoundBank> soundBanks;
};

}  // namespace velkor
