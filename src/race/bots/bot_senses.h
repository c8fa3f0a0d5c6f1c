#pragma once

#include <array>
#include <span>

#include "engine/math/vector.h"

namespace velkor {

class ICar;
class RaceCars;

/// What a bot can tell about the world round its car. Directions are in the ground plane.
namespace BotSenses {

/// Room for the positions of the cars that a bot can see at once.
using CarBuffer = std::array<Vector3, 20>;
/// Room for what a corridor meets at once, the bot's own car among it.
using CastHits = std::array<const ICar*, 20>;

/// The positions of the other cars of its race within a corridor that starts at this one and runs along its
/// heading, in the order in which they were switched on.
std::span<Vector3> UpdateFriends(const ICar& car, float halfWidth, float length, CarBuffer& friends);
/// The same, among the cars of the world's `RaceCars`, for a bot that keeps them at hand.
std::span<Vector3> UpdateFriends(const RaceCars& cars, const ICar& car, float halfWidth, float length,
                                 CarBuffer& friends);
/// The live, solid cars of the car's layer whose boxes overlap its corridor, `halfWidth` to either side,
/// `length` ahead and 4 m high: the car itself first, then the others in the order in which they were
/// switched on, as many as `hits` holds. Returns how many.
std::size_t CastBox(const RaceCars& cars, const ICar& car, float halfWidth, float length, CastHits& hits);
/// The first of equals. There must be one.
Vector3 Nearest(const ICar& car, std::span<const Vector3> positions);
/// Whether any of the track stands within ten metres of the car's nose.
bool IsBlockedByTrack(const ICar& car);

/// From the car to the point of the centre line so many metres farther on.
Vector2 ToCenterLineAhead(ICar& car, float metres);
/// 0 within 6 m of the centre line, rising to 1 at 8 m.
float WallNearness(ICar& car);
/// Degrees from the car's heading to a direction, positive to the right; 0 for no direction.
float SteeringAngleTowards(const ICar& car, Vector2 direction);

}  // namespace BotSenses
}  // namespace velkor
