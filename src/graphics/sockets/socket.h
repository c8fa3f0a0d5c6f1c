#pragma once

#include <optional>
#include <string>

#include "engine/math/matrix.h"
#include "engine/scene/component.h"

namespace velkor {

class Json;

/// One placement of an art object, perhaps repeated, jittered or bent along a curve.
struct Socket {
    std::string name;
    std::optional<int> parentSegment;  ///< the curve that it is bent along
    int segment = 0;                   ///< of that curve
    int repeat = 0;
    int kit = 0;
    int art = 0;
    Vector3 position;
    Vector3 rotation;  ///< degrees
    Vector3 scale;
    Vector3 repetitionPosition;  ///< the step between repetitions, unturned by the socket's own rotation
    // Half ranges. The scale's x serves all three axes.
    Vector3 randomPosition;
    Vector3 randomRotation;
    Vector3 randomScale;

    /// Throws `JsonError`. Sockets that are read are never bent.
    static Socket Read(const Json& json);
    Json Serialize() const;

    /// The jitter follows from the seed alone, so it is the same for every repetition.
    Matrix4 GetSocketTransform(int seed, int repetition) const;
};

/// Places art where its object stands.
class SocketComponent : public Component {
public:
    Socket GetSocketData() const;

    bool isInSegment = false;
    int parentSegment = 0;
    int segment = 0;
    int repeat = 1;
    int kit = 0;
    int art = 0;
    Vector3 repetitionPosition;
    Vector3 randomPosition;
    Vector3 randomRotation;
    Vector3 randomScale;
};

}  // namespace velkor
