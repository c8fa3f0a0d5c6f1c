/*
 * Keeps the tallies that need the scene clock: collisions thinned out by time, and idle time that
 * turns into a disconnection and then a reconnection.
 */
#include "race/match/race_analytics.h"

#include "engine/scene/time.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

constexpr double SecondsBetweenCollisions = 1.0;
constexpr float IdleLimitSeconds = NetworkingConfig::DisconnectTimeout / 1000.0f;

}  // namespace

void RaceAnalytics::CarAnalytics::CountCollision(int& total) {
    // Only a counted hit moves the time, so after one at 10.0 s a scrape is skipped through 11.0 s
    // and then counts again.
    if (Time::Now() - _lastCollisionTime <= SecondsBetweenCollisions) return;
    _lastCollisionTime = Time::Now();
    ++total;
}

void RaceAnalytics::RaceQuality::IncrementUnstableConnectionTimer() {
    unstableConnectionTime += Time::Delta();
}

void RaceAnalytics::RaceQuality::IncrementIdleTime() {
    _idleTimer += Time::Delta();
    if (_idleTimer > IdleLimitSeconds) _disconnected = true;
}

void RaceAnalytics::RaceQuality::ResetIdleTime() {
    _idleTimer = 0.0f;
    if (_disconnected) reconnected = true;
}

}  // namespace velkor
