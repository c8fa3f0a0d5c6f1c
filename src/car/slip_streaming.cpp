#include "car/slip_streaming.h"

#include <algorithm>
#include <span>

#include "engine/core/log.h"

namespace velkor {
namespace {

constexpr float BlockInterval = 0.1f;  // s

bool IsFree(const SlipStreamingBlock& block) {
    return block.lifetime <= 0.0f;
}

}  // namespace

SlipStreaming::SlipStreaming(const GameData::SlipStreamingConfig& config)
    : _enabled(config.enabled && config.lifeTime > 0.0f),
      _minWidth(config.minWidth),
      _maxWidth(config.maxWidth),
      _blockLifetime(config.lifeTime),
      _minSpeed(config.minSpeed),
      _slipStreamingBlocks(_enabled ? CeilToInt(config.lifeTime / BlockInterval) + 1 : 0) {
    // Taken from the back: the last block is laid first.
    _emptyIndexes.reserve(_slipStreamingBlocks.size());
    for (int index = 0; index < std::ssize(_slipStreamingBlocks); ++index) _emptyIndexes.push_back(index);
}

void SlipStreaming::UpdateSlipstreaming(float deltaTime, const Vector3& position, const Vector3& right,
                                        float speed) {
    if (!_enabled) return;
    // A trail has blocks to age unless every one is free.
    bool freed = false;
    const std::span<SlipStreamingBlock> blocks(_slipStreamingBlocks);
    if (_emptyIndexes.size() < blocks.size()) {
        for (int index = 0; index < std::ssize(blocks); ++index) {
            SlipStreamingBlock& block = blocks[index];
            if (IsFree(block)) continue;
            block.lifetime = std::max(block.lifetime - deltaTime, 0.0f);
            if (IsFree(block)) {
                _emptyIndexes.push_back(index);
                freed = true;
            }
        }
    }
    // Blocks do not move, so the bounds change only as blocks are freed or laid.
    if (freed) {
        _liveBounds = {};
        for (const SlipStreamingBlock& block : _slipStreamingBlocks) {
            if (!IsFree(block)) _liveBounds.Include(block.position);
        }
    }

    _blockTimer += deltaTime;
    if (_blockTimer > BlockInterval && speed > _minSpeed) {
        if (AddBlock({position, right, _blockLifetime})) _liveBounds.Include(position);
        _blockTimer = 0.0f;
    }
}

SlipStreamingBlock SlipStreaming::GetClosestBlock(const Vector3& position) const {
    SlipStreamingBlock closest;
    if (!MayReach(position)) return closest;
    const float reachSquared = Square(_maxWidth);
    float closestDistance = Infinity;
    for (const SlipStreamingBlock& block : _slipStreamingBlocks) {
        if (IsFree(block)) continue;
        const Vector3 toBlock = block.position - position;
        if (toBlock.LengthSquared() > reachSquared) continue;
        const Vector3 forward{-block.right.z, block.right.y, block.right.x};
        const bool isAhead = Dot(forward, toBlock) > 0.0f;
        if (!isAhead) continue;

        const float distance = toBlock.Length();
        const bool isInBand = distance * std::abs(Dot(block.right, toBlock)) <= GetBlockWidth(block);
        if (distance < closestDistance && isInBand) {
            closest = block;
            closestDistance = distance;
        }
    }
    return closest;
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
    _slipStreamingBlocks[_emptyIndexes.back()] = block;
    _emptyIndexes.pop_back();
    return true;
}

}  // namespace velkor
