/*
 * Reads and writes sockets as JSON, and works out where each repetition of a socket's art stands.
 * The key tables drive both reading and writing, so a field added to a table is covered both ways.
 * Name and segments are in neither table and don't survive a round trip.
 */
#include "graphics/sockets/socket.h"

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "graphics/sockets/palette_json.h"

namespace velkor {
namespace {

constexpr std::pair<const char*, int Socket::*> IntegerKeys[] = {
    {"repeat", &Socket::repeat}, {"kit", &Socket::kit}, {"art", &Socket::art}};

constexpr std::pair<const char*, Vector3 Socket::*> VectorKeys[] = {
    {"pos", &Socket::position},        {"rot", &Socket::rotation},
    {"sca", &Socket::scale},           {"lpos", &Socket::repetitionPosition},
    {"rpos", &Socket::randomPosition}, {"rrot", &Socket::randomRotation},
    {"rsca", &Socket::randomScale}};

}  // namespace

Socket Socket::Read(const Json& json) {
    Socket socket;
    for (const auto& [key, field] : IntegerKeys) socket.*field = palette_json::Integer(json[key]);
    // A missing key overwrites the field's default with zero, so a socket without "sca" has no
    // size.
    for (const auto& [key, field] : VectorKeys) socket.*field = palette_json::Vector(json[key]);
    return socket;
}

Json Socket::Serialize() const {
    Json json = Json::Object();
    for (const auto& [key, field] : IntegerKeys) json[key] = this->*field;
    for (const auto& [key, field] : VectorKeys) {
        json[key] = Json::Array({(this->*field).x, (this->*field).y, (this->*field).z});
    }
    return json;
}

// The same seed gives the same placement each time. Repetitions that share a seed share its random
// part too, and differ only by the repeated step: a step of 3 puts repetition 2 at 6 from the
// first.
Matrix4 Socket::GetSocketTransform(int seed, int repetition) const {
    // A generator of its own leaves the game's shared sequence as it was.
    Random random(static_cast<std::uint64_t>(seed));
    const auto within = [&](float half) { return random.Range(-half, half); };
    // The order of the draws matters: swapping or adding one changes the placement that existing
    // seeds give.
    const Vector3 shift{within(randomPosition.x), within(randomPosition.y), within(randomPosition.z)};
    // One draw serves all three axes, so proportions hold when the scale is even: 0.2 turns a
    // scale of 1 into 0.8 to 1.2. The y and z of the random scale aren't used.
    const float growth = within(randomScale.x);
    const Vector3 turn{within(randomRotation.x), within(randomRotation.y), within(randomRotation.z)};
    return Matrix4::Trs(position + shift + repetitionPosition * static_cast<float>(repetition),
                        Quaternion::Euler(rotation + turn), scale + Vector3::One * growth);
}

Socket SocketComponent::GetSocketData() const {
    return {.name = Owner().Name(),
            .parentSegment = isInSegment ? std::optional(parentSegment) : std::nullopt,
            .segment = segment,
            .repeat = repeat,
            .kit = kit,
            .art = art,
            .position = GetTransform().Position(),
            .rotation = GetTransform().EulerAngles(),
            .scale = GetTransform().LocalScale(),
            .repetitionPosition = repetitionPosition,
            .randomPosition = randomPosition,
            .randomRotation = randomRotation,
            .randomScale = randomScale};
}

}  // namespace velkor
