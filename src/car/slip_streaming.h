#pragma once

#include <span>
#include <vector>

#include "data/game_data.h"
#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace velkor {

/// One puff of the disturbed air that a fast car leaves behind.
struct SlipStreamingBlock {
    Vector3 position;
    Vector3 right;          ///< of the car's direction of travel, unit length
    float lifetime = 0.0f;  ///< s left; the block is free at 0 or less
};

/// The trail of one car, in which the cars behind it go faster.
class SlipStreaming {
public:
    explicit SlipStreaming(const GameData::SlipStreamingConfig& config);

    /// Ages the trail by one step of its owner, and lays a block when one is due.
    void UpdateSlipstreaming(float deltaTime, const Vector3& position, const Vector3& right, float speed);

    /// The nearest block ahead of `position` whose band holds it; a spent block when there is none.
    SlipStreamingBlock GetClosestBlock(const Vector3& position) const;
    /// False where the trail lies wholly out of reach of `position`, and so has no block for it.
    bool MayReach(const Vector3& position) const {
        return !(DistanceSquared(_liveBounds.ClosestPoint(position), position) >
                 Square(_maxWidth + ReachMargin));
    }
    /// 1 for a block just laid, falling to 0 with its age.
    float GetFactor(const SlipStreamingBlock& block) const;
    float GetBlockWidth(const SlipStreamingBlock& block) const;

private:
    /// Far more than rounding can change a distance by.
    static constexpr float ReachMargin = 0.01f;  // m
    /// The slots are asked four at a time, so that their count is a multiple of it.
    static constexpr int Lanes = 4;

    /// False when every block is taken.
    bool AddBlock(const SlipStreamingBlock& block);
    SlipStreamingBlock Block(int slot) const {
        return {{Row(X)[slot], Row(Y)[slot], Row(Z)[slot]},
                {Row(RightX)[slot], Row(RightY)[slot], Row(RightZ)[slot]},
                Row(Lifetime)[slot]};
    }

    /// The rows of the blocks' fields, in the order in which they lie.
    enum Field { Lifetime, X, Y, Z, RightX, RightY, RightZ, Fields };
    std::span<float> Row(Field field) { return std::span(_rows).subspan(field * _slots, _slots); }
    std::span<const float> Row(Field field) const { return std::span(_rows).subspan(field * _slots, _slots); }

    bool _enabled;
    float _minWidth;       ///< m
    float _maxWidth;       ///< m; also the farthest that a block reaches
    float _blockLifetime;  ///< s
    float _minSpeed;       ///< m/s
    float _blockTimer = 0.0f;
    // The blocks, a slot each, one field to a row, so that a step ages four at once and a query measures
    // four at once. The slots past the blocks' count are never taken. The rows lie one after another in one
    // block of memory, which a query reads from end to end.
    std::vector<float> _rows;
    std::size_t _slots = 0;
    int _blockCount = 0;
    std::vector<int> _emptyIndexes;  ///< of the free blocks, the next to take last
    Bounds _liveBounds;              ///< of the blocks that are not free
};

}  // namespace velkor
