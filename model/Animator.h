#pragma once

#include "core/Quaternion.h"
#include "core/Vec3.h"
#include "model/AnimationClip.h"
#include "model/TrackPlayback.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class Bone;
class Model;

// The pose the animator gives one bone.
struct BoneBinding {
    Bone* bone = nullptr;
    Quaternion rotation = {1, 0, 0, 0};
    Vec3 position = {0, 0, 0};
};

// One playing clip.
struct AnimationLayer {
    const AnimationClip* clip = nullptr;
    int32_t mode = 0;                     // 3: loops until stopped; otherwise ends when time runs out
    float time = 0.0f;                    // play time left, in seconds
    float fadeOut = 0.0f;                 // cross-fade started when the layer runs out
    int32_t priority = 0;                 // only the highest priority per bone counts
    float speed = 1.0f;                   // scales the frame time
    std::vector<TrackState> trackStates;  // per track
    std::vector<Bone*> bones;             // per track; null where the model lacks the bone
    std::vector<Quaternion> rotations;    // per track, this frame's value
    std::vector<Vec3> positions;
};

// Plays animation clips on one model's bones: layers of clips, where each bone takes the blend of
// the highest-priority layers that animate it and returns to its rest pose when none does; stopping
// or finishing a layer can cross-fade from the pose of that moment. Excluded bones are left to the
// owner. Embedded in its owner, which calls Bind once the model is loaded, then Play, Stop and the
// bone-set operations as its state changes, and Update once per frame.
class Animator {
public:
    // One binding per bone below the root (each child after its own subtree); layers stay.
    void Bind(Model& model);
    // Mode 0 plays length x value seconds, mode 1 the clip's playTime, any other mode value seconds
    // (mode 3 loops). False when the clip is neither loaded nor loadable.
    bool Play(const std::string& clipName, int32_t priority, float speed, int32_t mode, float value, float fadeOut);
    // Plays a clip the caller holds, with priority 0, speed 1 and no fade-out. Always true.
    bool PlayClip(const AnimationClip& clip, int32_t mode, float value);
    // Removes the first layer playing the clip (names ignore case), cross-fading over fade seconds
    // when fade > 0.00001. False when none plays it.
    bool Stop(const std::string& clipName, float fade);
    bool StopLayer(AnimationLayer* layer, float fade);
    // Removes every layer and ends any cross-fade at once.
    void StopAll();
    // A layer plays the clip; "Smoother" names a running cross-fade.
    bool IsPlaying(const std::string& clipName) const;
    int ActiveCount() const;  // layers, plus one while cross-fading
    void CollectLayers(std::vector<AnimationLayer*>& out);
    void Update(float dt);

    // The bone and its descendants are no longer written by Update (DisableBones is the same).
    void ExcludeBones(Bone* bone);
    void DisableBones(Bone* bone) { ExcludeBones(bone); }
    void IncludeBones(Bone* bone);
    // Empties the excluded set: every bound bone is written by Update again.
    void IncludeAllBones() {
        excluded.clear();
        planned = false;
    }
    // Layers drive the bone in place of a bone of the same name; then binds the model again.
    void RebindBone(Bone* bone, Model& model);
    // Loads each clip; the number loaded (or already loaded).
    int Preload(const std::vector<std::string>& clipNames);
    static int BindingIndex(const std::vector<BoneBinding>& bindings, const Bone* bone);

    const std::vector<BoneBinding>& Pose() const { return pose; }

private:
    // The layers' values for one bone in a frame's blend.
    struct BoneGroup {
        Bone* bone = nullptr;
        std::vector<Quaternion*> rotations;
        std::vector<Vec3*> positions;
        std::vector<int32_t> priorities;
    };

    void StartLayer(AnimationLayer& layer);
    void StartCrossFade(float fade);
    void ApplyPose();
    void PlanBlend();
    BoneGroup* FindGroup(const Bone* bone);
    BoneGroup& AddGroup(Bone* bone);

    std::vector<BoneBinding> pose;
    bool bound = false;
    std::list<AnimationLayer> layers;   // oldest first; addresses stay while layers come and go
    std::vector<BoneBinding> captured;  // parallel to pose
    bool crossFading = false;
    float crossFadeElapsed = 0.0f;
    float crossFadeTime = 0.0f;
    Model* model = nullptr;
    std::vector<Bone*> excluded;
    // The groups of the last blend, kept with their room: a frame's blend allocates nothing.
    std::vector<BoneGroup> groups;
    std::size_t groupCount = 0;  // the groups of this frame's blend
    // The groups and where each bound bone takes its pose from hold until the layers, the bindings
    // or the excluded bones change: worked out again then, not every frame.
    struct PoseSource {
        int group = -1;  // none: the rest pose
        bool written = true;
    };
    std::vector<PoseSource> sources;  // parallel to pose
    bool planned = false;
    // The arc of each bone's fade, kept while both of its ends stay the same to the bit: a bone that
    // fades to rest turns along the same arc every frame.
    struct FadeArc {
        Quaternion from = {0, 0, 0, 0};
        Quaternion to = {0, 0, 0, 0};
        Vec3 arc = {0, 0, 0};
        bool known = false;
        // An arc of no length: every share of it, however far, is this one rotation.
        bool still = false;
        Quaternion along = {1, 0, 0, 0};
    };
    std::vector<FadeArc> fadeArcs;  // parallel to pose
};
