/*
 * Poses a model's bones from the clips being played. Play and PlayClip add a layer and resolve its
 * tracks to bones; Update then advances the layers, drops those whose time has run out, and blends
 * the rest into the pose it writes to the bones. The blend follows a plan of pointers into the
 * layers' own value arrays, so whatever changes the layers, the bindings or the excluded bones
 * clears planned, and the next ApplyPose plans again. A cross-fade starts from a copy of the pose,
 * so the layer it fades from can go at once.
 */
#include "model/Animator.h"

#include "core/Matrix3.h"
#include "core/TextUtil.h"
#include "model/AnimationLibrary.h"
#include "model/Bone.h"
#include "model/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float MinimumFade = 0.00001f;
// Slightly below zero, so that rounding in the dot product of rotations half a turn apart does not
// flip the sign: -0.000005 is left alone.
constexpr float HemisphereLimit = -0.00001f;
constexpr int32_t LoopMode = 3;

// Packs the entries of the highest priority to the front, in their old order, and cuts the rest:
// priorities 1, 3, 3 become 3, 3 with the second and third pointers. The group must not be empty,
// since the maximum is read through an iterator; PlanBlend pushes an entry into each group it
// adds.
template <typename Group>
void KeepHighestPriority(Group& group) {
    const int32_t highest = *std::max_element(group.priorities.begin(), group.priorities.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < group.priorities.size(); ++i) {
        if (group.priorities[i] >= highest) {
            group.rotations[kept] = group.rotations[i];
            group.positions[kept] = group.positions[i];
            group.priorities[kept] = group.priorities[i];
            ++kept;
        }
    }
    group.rotations.resize(kept);
    group.positions.resize(kept);
    group.priorities.resize(kept);
}

// Compares bytes, not values: 0.0 and -0.0 differ, and a NaN equals a copy of itself, so a kept
// result is reused just for exactly the same input.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Animator::Bind(Model& boundModel) {
    pose.clear();
    captured.clear();
    model = &boundModel;
    if (Bone* root = boundModel.Root()) {
        std::vector<Bone*> bones;
        root->CollectDescendants(bones);
        for (Bone* bone : bones) {
            pose.push_back({bone, {1, 0, 0, 0}, {0, 0, 0}});
            captured.push_back({bone, {1, 0, 0, 0}, {0, 0, 0}});
        }
    }
    fadeArcs.assign(pose.size(), {});
    bound = true;
    planned = false;
}

bool Animator::Play(const std::string& clipName, int32_t priority, float speed, int32_t mode, float value,
                    float fadeOut) {
    const AnimationClip* clip = AnimationLibrary::Find(clipName);
    if (!clip) {
        if (!AnimationLibrary::Load(clipName) || !(clip = AnimationLibrary::Find(clipName))) {
            return false;
        }
    }
    AnimationLayer layer;
    layer.clip = clip;
    // Modes 0 and 1 are both stored as 2, so Update counts them down: value 1.5 on a clip of 2
    // seconds gives 3 seconds of play.
    if (mode == 0) {
        layer.mode = 2;
        layer.time = clip->length * value;
    } else if (mode == 1) {
        layer.mode = 2;
        layer.time = clip->playTime;
    } else {
        layer.mode = mode;
        layer.time = value;
    }
    layer.fadeOut = fadeOut;
    layer.priority = priority;
    layer.speed = speed;
    StartLayer(layer);
    return true;
}

// The layer keeps the clip's address, so the caller's clip must outlive the layer.
bool Animator::PlayClip(const AnimationClip& clip, int32_t mode, float value) {
    AnimationLayer layer;
    layer.clip = &clip;
    layer.mode = mode == 0 || mode == 1 ? 2 : mode;
    layer.time = mode == 0 ? clip.length * value : mode == 1 ? clip.playTime : value;
    StartLayer(layer);
    return true;
}

void Animator::StartLayer(AnimationLayer& layer) {
    const std::size_t tracks = layer.clip->tracks.size();
    for (const AnimationTrack& track : layer.clip->tracks) {
        Bone* bone = model ? model->FindBone(track.name) : nullptr;
        if (!bone && std::find(excluded.begin(), excluded.end(), nullptr) == excluded.end()) {
            excluded.push_back(nullptr);
        }
        layer.bones.push_back(bone);
    }
    layer.trackStates.resize(tracks);
    layer.rotations.assign(tracks, {1, 0, 0, 0});
    layer.positions.assign(tracks, {0, 0, 0});
    for (std::size_t t = 0; t < tracks; ++t) {
        layer.trackStates[t].Init(layer.clip->tracks[t]);
    }
    // The value arrays are sized before this move and not resized afterwards, so the plan may
    // point into them until the layer is removed.
    layers.push_back(std::move(layer));
    planned = false;
}

// Takes the pose as last applied, so a fade begun during another one carries on from the
// half-faded pose without a jump.
void Animator::StartCrossFade(float fade) {
    crossFadeElapsed = 0.0f;
    crossFading = true;
    crossFadeTime = fade;
    for (std::size_t i = 0; i < pose.size(); ++i) {
        captured[i].position = pose[i].position;
        // The owner turns the chest itself: fade from where it stands now.
        captured[i].rotation =
            pose[i].bone->name == "Chest" ? Quaternion::FromMatrix3(pose[i].bone->localRotation) : pose[i].rotation;
    }
}

bool Animator::Stop(const std::string& clipName, float fade) {
    for (AnimationLayer& layer : layers) {
        if (EqualsIgnoringCase(layer.clip->name, clipName)) {
            return StopLayer(&layer, fade);
        }
    }
    return false;
}

// The layer is found by address, so one that is not in the list removes nothing, yet the fade
// still starts and the result is true.
bool Animator::StopLayer(AnimationLayer* layer, float fade) {
    if (fade > MinimumFade) {
        StartCrossFade(fade);
    }
    layers.remove_if([layer](const AnimationLayer& l) { return &l == layer; });
    planned = false;
    return true;
}

void Animator::StopAll() {
    layers.clear();
    crossFading = false;
    planned = false;
}

bool Animator::IsPlaying(const std::string& clipName) const {
    for (const AnimationLayer& layer : layers) {
        if (EqualsIgnoringCase(layer.clip->name, clipName)) {
            return true;
        }
    }
    return crossFading && EqualsIgnoringCase(clipName, "Smoother");
}

int Animator::ActiveCount() const { return static_cast<int>(layers.size()) + (crossFading ? 1 : 0); }

void Animator::CollectLayers(std::vector<AnimationLayer*>& out) {
    // The caller may change what the plan was made from.
    planned = false;
    for (AnimationLayer& layer : layers) {
        out.push_back(&layer);
    }
}

void Animator::Update(float dt) {
    if (crossFading) {
        crossFadeElapsed += dt;
        if (crossFadeElapsed >= crossFadeTime) {
            crossFading = false;
        }
    }
    for (auto layer = layers.begin(); layer != layers.end();) {
        const float step = dt * layer->speed;
        for (std::size_t t = 0; t < layer->trackStates.size(); ++t) {
            AdvanceTrack(layer->clip->tracks[t], layer->trackStates[t], step, layer->rotations[t], layer->positions[t]);
        }
        // Time has to fall below zero, not just reach it: 1.0 s left at speed 2 with frames of
        // 0.25 s goes 0.5, 0.0, -0.5, and the layer ends in the third update.
        if (layer->mode != LoopMode) {
            layer->time -= step;
            if (layer->time < 0.0f) {
                if (layer->fadeOut > MinimumFade) {
                    // The pose still holds the previous frame here, as ApplyPose runs after the
                    // loop. The elapsed time restarts at 0, so this frame shows the captured pose
                    // and the fade moves on from the next Update.
                    StartCrossFade(layer->fadeOut);
                }
                layer = layers.erase(layer);
                planned = false;
                continue;
            }
        }
        ++layer;
    }
    ApplyPose();
}

Animator::BoneGroup* Animator::FindGroup(const Bone* bone) {
    for (std::size_t i = 0; i < groupCount; ++i) {
        if (groups[i].bone == bone) {
            return &groups[i];
        }
    }
    return nullptr;
}

// Groups past groupCount are leftovers of larger plans, reused with their vectors' room. Growing
// the vector may move the groups, so a pointer from FindGroup holds just until the next new group.
Animator::BoneGroup& Animator::AddGroup(Bone* bone) {
    if (groupCount == groups.size()) {
        groups.emplace_back();
    }
    BoneGroup& group = groups[groupCount++];
    group.bone = bone;
    group.rotations.clear();
    group.positions.clear();
    group.priorities.clear();
    return group;
}

// Layers are visited oldest first, so the first entry kept for a bone belongs to the oldest layer
// of the highest priority.
void Animator::PlanBlend() {
    groupCount = 0;
    for (AnimationLayer& layer : layers) {
        for (std::size_t t = 0; t < layer.bones.size(); ++t) {
            BoneGroup* group = FindGroup(layer.bones[t]);
            if (!group) {
                group = &AddGroup(layer.bones[t]);
            }
            group->rotations.push_back(&layer.rotations[t]);
            group->positions.push_back(&layer.positions[t]);
            group->priorities.push_back(layer.priority);
        }
    }
    for (std::size_t i = 0; i < groupCount; ++i) {
        KeepHighestPriority(groups[i]);
    }
    sources.assign(pose.size(), {});
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const BoneGroup* group = FindGroup(pose[i].bone);
        sources[i].group = group ? static_cast<int>(group - groups.data()) : -1;
        sources[i].written = std::find(excluded.begin(), excluded.end(), pose[i].bone) == excluded.end();
    }
    planned = true;
}

void Animator::ApplyPose() {
    if (!planned) {
        PlanBlend();
    }
    for (std::size_t i = 0; i < groupCount; ++i) {
        BoneGroup& group = groups[i];
        BlendPoses(group.rotations.data(), group.positions.data(), group.rotations.size());
    }
    // The new pose's share: 0.1 s into a 0.4 s fade gives 0.25, leaving 0.75 of the captured
    // position. Update ends the fade once the elapsed time reaches the full time, so the share
    // stays under 1 while fading.
    const float fade = crossFading && crossFadeTime > 0.0f ? crossFadeElapsed / crossFadeTime : 1.0f;
    for (std::size_t i = 0; i < pose.size(); ++i) {
        BoneBinding& binding = pose[i];
        Bone* bone = binding.bone;
        if (sources[i].group >= 0) {
            const BoneGroup& group = groups[static_cast<std::size_t>(sources[i].group)];
            binding.rotation = *group.rotations[0];
            binding.position = *group.positions[0];
        } else {
            binding.rotation = bone->restOrientation;
            binding.position = bone->restPosition;
        }
        if (crossFading) {
            BoneBinding& from = captured[i];
            // The captured rotation turns to the hemisphere of the new one, so the fade takes the
            // short way; the other side of the sphere is the same rotation negated.
            if (Quaternion::Dot(from.rotation, binding.rotation) < HemisphereLimit) {
                // The flip is stored in captured, so later frames start from it, and it comes
                // before the arc check so that the kept arc belongs to the flipped rotation.
                from.rotation = {-from.rotation.w, -from.rotation.x, -from.rotation.y, -from.rotation.z};
            }
            // A slerp in two steps, the arc then the share of it, with the arc kept while its ends stay.
            FadeArc& fadeArc = fadeArcs[i];
            if (!fadeArc.known || !SameBits(fadeArc.from, from.rotation) || !SameBits(fadeArc.to, binding.rotation)) {
                const Vec3 arc = Quaternion::Arc(from.rotation, binding.rotation);
                const bool still = arc.x == 0.0f && arc.y == 0.0f && arc.z == 0.0f;
                fadeArc = {from.rotation, binding.rotation, arc, true, still, fadeArc.along};
                if (still) {
                    fadeArc.along = Quaternion::AlongArc(from.rotation, arc, 0.0f);
                }
            }
            binding.rotation = fadeArc.still && std::isfinite(fade)
                                   ? fadeArc.along
                                   : Quaternion::AlongArc(from.rotation, fadeArc.arc, fade);
            binding.position = binding.position * fade + from.position * (1.0f - fade);
        }
        // An excluded bone still gets its pose worked out, so a later fade starts from the
        // animation and not from a stale value.
        if (sources[i].written) {
            bone->SetRotation(Matrix3::FromQuaternion(binding.rotation), false);
            bone->SetPosition(binding.position, false);
        }
    }
}

void Animator::ExcludeBones(Bone* bone) {
    std::vector<Bone*> bones;
    bone->CollectDescendants(bones);
    bones.push_back(bone);
    for (Bone* b : bones) {
        if (std::find(excluded.begin(), excluded.end(), b) == excluded.end()) {
            excluded.push_back(b);
        }
    }
    planned = false;
}

void Animator::IncludeBones(Bone* bone) {
    std::vector<Bone*> bones;
    bone->CollectDescendants(bones);
    bones.push_back(bone);
    for (Bone* b : bones) {
        const auto found = std::find(excluded.begin(), excluded.end(), b);
        if (found != excluded.end()) {
            excluded.erase(found);
        }
    }
    planned = false;
}

// Tracks are matched by name, as the replacement is another object. Tracks with no bone stay
// without one, and tracks of other names keep the bones they have. The bone leaves the excluded
// set, so Update writes it if Bind finds it in the new model.
void Animator::RebindBone(Bone* bone, Model& newModel) {
    const auto found = std::find(excluded.begin(), excluded.end(), bone);
    if (found != excluded.end()) {
        excluded.erase(found);
    }
    for (AnimationLayer& layer : layers) {
        for (Bone*& trackBone : layer.bones) {
            if (trackBone && EqualsIgnoringCase(trackBone->name, bone->name)) {
                trackBone = bone;
            }
        }
    }
    Bind(newModel);
}

int Animator::Preload(const std::vector<std::string>& clipNames) {
    int loaded = 0;
    for (const std::string& name : clipNames) {
        loaded += AnimationLibrary::Load(name) ? 1 : 0;
    }
    return loaded;
}

int Animator::BindingIndex(const std::vector<BoneBinding>& bindings, const Bone* bone) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].bone == bone) {
            return static_cast<int>(i);
        }
    }
    // No binding, as for the root, which Bind leaves out.
    return -1;
}
