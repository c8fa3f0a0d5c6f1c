#pragma once

namespace velkor {

/// The popups that wait for the player on the home screen: offers, the piggy bank, news of a league.
class IHomePopups {
public:
    virtual ~IHomePopups() = default;

    /// Decides what to show, each time home has been presented.
    virtual void CachePopupsToShow() = 0;
    /// Shows them one after another.
    virtual void ShowPopups() = 0;
};

class NullHomePopups final : public IHomePopups {
public:
    void CachePopupsToShow() override {}
    void ShowPopups() override {}
};

}  // namespace velkor
