#pragma once

#include "engine/render/assets/mesh.h"

namespace velkor {

/// Appends a band through a run of points. u runs along it, v from 0 to 1 across.
class Ribbon {
public:
    explicit Ribbon(Geometry& geometry) : _geometry(geometry) {}

    /// `halfWidth` points from the middle to the edge.
    void LineTo(Vector3 point, Vector3 halfWidth, float u, Color color);
    /// The next point starts a new band.
    void Break() { _isJoined = false; }

private:
    Geometry& _geometry;
    bool _isJoined = false;
};

}  // namespace velkor
