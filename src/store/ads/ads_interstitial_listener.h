#pragma once

#include <string>

namespace velkor {

/// Hears when a full-screen ad covers the game, and when it has gone.
class IAdsInterstitialListener {
public:
    virtual ~IAdsInterstitialListener() = default;

    virtual void OnInterstitialStarted(const std::string& location) = 0;
    virtual void OnInterstitialClosed(const std::string& location) = 0;
};

}  // namespace velkor
