#include "car/slip_streaming.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"

namespace velkor {
namespace {

constexpr float BlockInterval = 0.1f;  // s

bool IsFree(float lifetime) {
    return lifetime <= 0.0f;
}

// Four floats, or four lanes' answers (all bits set for true), that each instruction takes together.
using Float4 = float __attribute__((vector_size(16)));
using Mask4 = std::int32_t __attribute__((vector_size(16)));

Float4 Load4(const float* from) {
    Float4 lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

void Store4(float* to, Float4 lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

/// Bit n for lane n.
unsigned Bits(Mask4 mask) {
    mask &= Mask4{1, 2, 4, 8};
    return static_cast<unsigned>(mask[0] | mask[1] | mask[2] | mask[3]);
}

}  // namespace

SlipStreaming::SlipStreaming(const GameData::SlipStreamingConfig& config)
    : _enabled(config.enabled && config.lifeTime > 0.0f),
      _minWidth(config.minWidth),
      _maxWidth(config.maxWidth),
      _blockLifetime(config.lifeTime),
      _minSpeed(config.minSpeed),
      _blockCount(_enabled ? CeilToInt(config.lifeTime / BlockInterval) + 1 : 0) {
    const int slots = (_blockCount + Lanes - 1) / Lanes * Lanes;
    _slots = static_cast<std::size_t>(slots);
    _rows.resize(Fields * _slots);
    // Taken from the back: the last block is laid first.
    _emptyIndexes.reserve(_blockCount);
    for (int index = 0; index < _blockCount; ++index) _emptyIndexes.push_back(index);
}

void SlipStreaming::UpdateSlipstreaming(float deltaTime, const Vector3& position, const Vector3& right,
                                        float speed) {
    if (!_enabled) return;
    // A trail has blocks to age unless every one is free. The live ones age alike and the free ones stay, so
    // that four are aged at once.
    bool freed = false;
    if (std::ssize(_emptyIndexes) < _blockCount) {
        const std::span<float> lifetimes = Row(Lifetime);
        for (int first = 0; first < std::ssize(lifetimes); first += Lanes) {
            // As IsFree and std::max(lifetime - deltaTime, 0.0f), lane by lane.
            const Float4 lifetime = Load4(&lifetimes[first]);
            const Mask4 live = ~(lifetime <= 0.0f);
            Float4 aged = lifetime - deltaTime;
            aged = aged < 0.0f ? Float4{} : aged;
            aged = live ? aged : lifetime;
            Store4(&lifetimes[first], aged);
            unsigned freedNow = Bits(live & (aged <= 0.0f));
            freed = freed || freedNow != 0;
            for (; freedNow != 0; freedNow &= freedNow - 1)
                _emptyIndexes.push_back(first + std::countr_zero(freedNow));
        }
    }
    // Blocks do not move, so the bounds change only as blocks are freed or laid.
    if (freed) {
        _liveBounds = {};
        for (int slot = 0; slot < _blockCount; ++slot) {
            if (!IsFree(Row(Lifetime)[slot]))
                _liveBounds.Include(Vector3{Row(X)[slot], Row(Y)[slot], Row(Z)[slot]});
        }
    }

    _blockTimer += deltaTime;
    if (_blockTimer > BlockInterval && speed > _minSpeed) {
        if (AddBlock({position, right, _blockLifetime})) _liveBounds.Include(position);
        _blockTimer = 0.0f;
    }
}

SlipStreamingBlock SlipStreaming::GetClosestBlock(const Vector3& position) const {
    // A trail that MayReach rules out has no block within reach, which the test below finds block by block;
    // its callers ask MayReach first.
    const float reachSquared = Square(_maxWidth);
    const float widening = _maxWidth - _minWidth;
    int closest = -1;
    float closestDistance = Infinity;
    const std::span<const float> lifetimes = Row(Lifetime), xs = Row(X), ys = Row(Y), zs = Row(Z);
    const std::span<const float> rightXs = Row(RightX), rightYs = Row(RightY), rightZs = Row(RightZ);
    for (int first = 0; first < std::ssize(lifetimes); first += Lanes) {
        // Each block's test, four at once, lane by lane as written for one block: live and within reach,
        // ahead, and in its band, as wide as GetBlockWidth.
        const Float4 lifetime = Load4(&lifetimes[first]);
        const Float4 x = Load4(&xs[first]) - position.x;
        const Float4 y = Load4(&ys[first]) - position.y;
        const Float4 z = Load4(&zs[first]) - position.z;
        const Float4 rightX = Load4(&rightXs[first]);
        const Float4 rightY = Load4(&rightYs[first]);
        const Float4 rightZ = Load4(&rightZs[first]);
        const Float4 lengthSquared = x * x + y * y + z * z;
        const Float4 ahead = -rightZ * x + rightY * y + rightX * z;  // along {-right.z, right.y, right.x}
        const Float4 distance = __builtin_elementwise_sqrt(lengthSquared);
        const Float4 across = __builtin_elementwise_abs(rightX * x + rightY * y + rightZ * z);
        const Float4 width = _minWidth + (_blockLifetime - lifetime) * widening;
        const Mask4 found = ~(lifetime <= 0.0f) & ~(lengthSquared > reachSquared) & (ahead > 0.0f) &
                            (distance * across <= width);
        // The first of the nearest, as the blocks are met in order.
        for (unsigned lanes = Bits(found); lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            if (distance[lane] < closestDistance) {
                closest = first + lane;
                closestDistance = distance[lane];
            }
        }
    }
    return closest < 0 ? SlipStreamingBlock{} : Block(closest);
}

float SlipStreaming::GetFactor(const SlipStreamingBlock& block) const {
    return _enabled ? block.lifetime / _blockLifetime : 0.0f;
}

float SlipStreaming::GetBlockWidth(const SlipStreamingBlock& block) const {
    return _enabled ? _minWidth + (_blockLifetime - block.lifetime) * (_maxWidth - _minWidth) : 0.0f;
}

bool SlipStreaming::AddBlock(const SlipStreamingBlock& block) {
    if (_emptyIndexes.empty()) {
        Log::Error("Error adding slip stream block. StackEmpty");
        return false;
    }
    const int slot = _emptyIndexes.back();
    _emptyIndexes.pop_back();
    Row(Lifetime)[slot] = block.lifetime;
    Row(X)[slot] = block.position.x;
    Row(Y)[slot] = block.position.y;
    Row(Z)[slot] = block.position.z;
    Row(RightX)[slot] = block.right.x;
    Row(RightY)[slot] = block.right.y;
    Row(RightZ)[slot] = block.right.z;
    return true;
}

}  // namespace velkor
