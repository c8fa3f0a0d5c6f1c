#pragma once

#include <memory>

#include "engine/render/scene/mesh_drawable.h"
#include "graphics/crowd/animation_sheet.h"

namespace velkor {

/// Tells the crowd shader which clips one spectator plays, and from when. It does no work in a frame.
class AudienceAnimator : public Component {
public:
    static constexpr PropertyId IdleAnimParams = "_IdleAnimParams";
    static constexpr PropertyId CustomAnimParams = "_CustomAnimParams";
    static constexpr PropertyId TintColor = "_TintColor";
    static constexpr PropertyId LoopCustomAnimation = "_LoopCustomAnimation";

    /// It starts to loop the clip; for none, one that it picks.
    AudienceAnimator(MeshDrawable& drawable, std::shared_ptr<const AnimationSheet> sheet,
                     AudienceAnimationType track = AudienceAnimationType::None);

    // Tracks wrap round the sheet. With None, or an empty sheet, these do nothing.
    void SetIdleTrack(AudienceAnimationType track);
    /// Starts within a second and a half, so that a crowd does not move as one.
    virtual void TriggerAnimation(AudienceAnimationType track, bool loop);
    void RandomizeColor();

    AudienceAnimationType CurrentTrack() const { return _currentTrack; }
    int GetTrackCount() const { return static_cast<int>(_animationSheet->animations.size()); }
    /// 0 for a track that the sheet lacks.
    double GetTrackDuration(AudienceAnimationType track) const;

protected:
    void OnCreate() override;
    bool CanPlay(AudienceAnimationType track) const {
        return static_cast<int>(track) >= 0 && GetTrackCount() > 0;
    }

private:
    using Clip = AnimationSheet::TextureAnimationClip;

    const Clip& Select(AudienceAnimationType track);
    Vector4 Parameters(const Clip& clip, double startTime) const;
    void SetPropertyBlock(Vector4 idleRestart, Vector4 customAnim, bool loop);

    Ref<MeshDrawable> _drawable;
    std::shared_ptr<const AnimationSheet> _animationSheet;
    AudienceAnimationType _currentTrack;
    Clip _idleAnim;
    bool _loopAnimating = false;  ///< what this one last wrote to the global flag
};

/// A spectator who finishes a reaction before starting another.
class AudiencePerson : public AudienceAnimator {
public:
    using AudienceAnimator::AudienceAnimator;

    void StartIdleTrack();
    void TriggerAnimation(AudienceAnimationType track, bool loop) override;

private:
    Routine BecomeFreeAfter(double seconds);

    bool _runningCustomAnimation = false;
};

}  // namespace velkor
