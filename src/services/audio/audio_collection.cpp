/*
 * Moves sound banks through their load states and loads or unloads a collection's banks together.
 * Both load paths pass through `BeginLoading`, which turns away repeated requests, and then record
 * the engine's answer. The caller's set holds the addresses of banks whose loading was asked for,
 * whether or not it has finished.
 */
#include "services/audio/audio_collection.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"

namespace velkor {

Task<> SoundBank::LoadAsync() {
    if (!BeginLoading()) co_return;
    const Ref<SoundBank> self = this;
    const bool loaded = co_await Service<SoundEngine>().LoadBankAsync(_name);
    // The bank may be destroyed or unloaded during the wait; the late result is then dropped
    // instead of overwriting the newer status.
    if (self && _currentStatus == BankLoadStatus::Loading) {
        _currentStatus = loaded ? BankLoadStatus::Loaded : BankLoadStatus::FailToLoad;
    }
}

void SoundBank::LoadSync() {
    if (!BeginLoading()) return;
    _currentStatus =
        Service<SoundEngine>().LoadBank(_name) ? BankLoadStatus::Loaded : BankLoadStatus::FailToLoad;
}

void SoundBank::Unload() {
    if (IsValid()) Service<SoundEngine>().UnloadBank(_name);
    _currentStatus = IsValid() ? BankLoadStatus::Unloaded : BankLoadStatus::FailToUnload;
}

// True only when the caller should go on to the engine. A bank that failed or was unloaded may try
// again; an empty name ends in `FailToLoad` at once.
bool SoundBank::BeginLoading() {
    if (_currentStatus == BankLoadStatus::Loading || _currentStatus == BankLoadStatus::Loaded) return false;
    _currentStatus = IsValid() ? BankLoadStatus::Loading : BankLoadStatus::FailToLoad;
    return IsValid();
}

AudioCollection::AudioCollection(const std::vector<std::string>& bankNames, AudioBanksLoadType loadType)
    : bankLoadType(loadType) {
    // Growing a deque at its end leaves existing elements where they are, so pointers to banks
    // stay valid.
    for (const std::string& name : bankNames) soundBanks.emplace_back(name);
}

void AudioCollection::LoadBanks(std::set<const SoundBank*>& loadedBanks) {
    if (bankLoadType == AudioBanksLoadType::Sync) {
        LoadBanksSync();
    } else {
        LoadBanksAsync();
    }
    for (const SoundBank& bank : soundBanks) {
        if (!loadedBanks.insert(&bank).second) Log::Error("Audio bank already loaded: {}", bank.Name());
    }
}

void AudioCollection::LoadBanksAsync() {
    for (SoundBank& bank : soundBanks) bank.LoadAsync();
}

void AudioCollection::LoadBanksSync() {
    for (SoundBank& bank : soundBanks) bank.LoadSync();
}

void AudioCollection::UnloadBanks(std::set<const SoundBank*>& loadedBanks) {
    for (SoundBank& bank : soundBanks) {
        bank.Unload();
        loadedBanks.erase(&bank);
    }
}

// True for a collection without banks; a single failed bank keeps it false.
bool AudioCollection::AddBanksLoaded() const {
    return std::ranges::all_of(
        soundBanks, [](const SoundBank& bank) { return bank.Status() == SoundBank::BankLoadStatus::Loaded; });
}

}  // namespace velkor
