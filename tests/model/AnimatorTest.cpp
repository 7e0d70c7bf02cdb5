/*
 * Checks how Animator turns playing clips into the positions and rotations of a model's bones.
 * Bind collects the bones below the root into a pose, Play and PlayClip add layers, and each
 * Update advances the layers, drops those that have run out, and writes the resulting pose to the
 * bones. Bones that no layer drives go to their rest pose, and a stopped or expired layer can
 * leave a "Smoother" layer behind that fades from the last pose. The later tests compare with
 * reference curves and slerps bit for bit, so they also depend on the order of the float
 * operations.
 */
#include "model/Animator.h"
#include "model/AnimationLibrary.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/Model.h"
#include "tests/model/BezierReference.h"
#include "tests/model/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace {

// A clip whose one track holds the bone at x = value (one key).
std::string HoldClip(const std::string& name, const std::string& bone, float x) {
    // The labels and numbers are split at white space, so a whole clip can stand on one line. The
    // rotation 1 0 0 0 is no turn at all.
    return "Name: " + name + " Length: 1 PlayTime: 0.5 Tracks: 1 Track: " + bone + " Keys: 1 Data: 1 0 0 0 " +
           std::to_string(x) + " 0 0 1\n";
}

// The model is a chain of Root, Arm (rest x = 1) and Hand (rest z = 3). The holding clips put the
// arm at x = 2, 4 or 6, so the arm's x alone tells which layer won, or whether the arm is at rest.
// The clip "ghost" drives a bone "Tail" that the model does not have.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationLibrary::ClearAll();
        std::string list = "Clips 5 x\n";
        for (const auto& clip : {std::pair<std::string, std::string>{"low", HoldClip("low", "Arm", 2)},
                                 {"high", HoldClip("high", "Arm", 4)},
                                 {"same", HoldClip("same", "Arm", 6)},
                                 {"ghost", HoldClip("ghost", "Tail", 9)},
                                 {"move", "Name: move Length: 2 PlayTime: 1 Tracks: 1 Track: Arm Keys: 2 Data: "
                                          "1 0 0 0 0 0 0 1  1 0 0 0 10 0 0 2\n"}}) {
            list += clip.first + " " + folder.Write(clip.first, clip.second) + "\n";
        }
        ASSERT_TRUE(AnimationLibrary::LoadList(folder.Write("list.txt", list)));

        model.CreateEmpty(false);
        model.Root()->name = "Root";
        arm = NewBone();
        arm->name = "Arm";
        // With true the position also becomes the rest position; with false, as the tests use it
        // later, only the current one changes and the next Update may overwrite it.
        arm->SetPosition({1, 0, 0}, true);
        model.Root()->AddChild(arm);
        hand = NewBone();
        hand->name = "Hand";
        hand->SetPosition({0, 0, 3}, true);
        arm->AddChild(hand);
        // Comes after the bones are in place, since the pose is collected from the tree as it
        // stands now.
        animator.Bind(model);
    }
    void TearDown() override { AnimationLibrary::ClearAll(); }
    float ArmX() const { return arm->localPosition.x; }

    TestFolder folder{"animator"};
    Model model;
    Bone* arm = nullptr;
    Bone* hand = nullptr;
    Animator animator;
};

TEST_F(AnimatorTest, BindsEveryBoneBelowTheRootAndRestsWithoutLayers) {
    ASSERT_EQ(2u, animator.Pose().size());
    // The hand comes before the arm, its parent, and the root has no entry. Tests that use a fixed
    // index rely on this order: 0 is the hand, 1 the arm.
    EXPECT_EQ(hand, animator.Pose()[0].bone);
    EXPECT_EQ(1, Animator::BindingIndex(animator.Pose(), arm));
    EXPECT_EQ(-1, Animator::BindingIndex(animator.Pose(), model.Root()));
    arm->SetPosition({5, 5, 5}, false);
    animator.Update(0.1f);
    EXPECT_EQ(1.0f, ArmX());
    EXPECT_EQ(3.0f, hand->localPosition.z);
}

TEST_F(AnimatorTest, HighestPriorityWinsAndEqualOnesBlendHalfAndHalf) {
    // The arguments after the name are priority, speed, mode, time and fade time. Play loads a
    // listed clip by itself, so the tests never call Load.
    ASSERT_TRUE(animator.Play("low", 1, 1.0f, 3, 0.0f, 0.0f));
    ASSERT_TRUE(animator.Play("high", 2, 1.0f, 3, 0.0f, 0.0f));
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(4.0f, ArmX());
    ASSERT_TRUE(animator.Play("same", 2, 1.0f, 3, 0.0f, 0.0f));
    // "high" and "same" share priority 2 and give (4 + 6) / 2 = 5; "low", at priority 1, adds
    // nothing to the pose but still counts as active.
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(5.0f, ArmX());
    EXPECT_EQ(3, animator.ActiveCount());
    EXPECT_FALSE(animator.Play("missing", 1, 1.0f, 3, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, ExpiringLayerCrossFadesFromItsLastPose) {
    // Mode 2 with time 1.0 at speed 2 ends after 0.5 s of frames, then fades over 0.25 s to rest.
    ASSERT_TRUE(animator.Play("high", 0, 2.0f, 2, 1.0f, 0.25f));
    animator.Update(0.25f);
    EXPECT_TRUE(animator.IsPlaying("HIGH"));
    EXPECT_FLOAT_EQ(4.0f, ArmX());
    // The layer has now reached its time of 1.0 exactly and still plays; it takes a further update
    // to run out.
    animator.Update(0.25f);
    EXPECT_TRUE(animator.IsPlaying("high"));
    animator.Update(0.125f);  // the layer runs out: the fade starts from x = 4
    EXPECT_FALSE(animator.IsPlaying("high"));
    // The fade is a layer too, found by name like any other, which is why the active count stays
    // at 1.
    EXPECT_TRUE(animator.IsPlaying("smoother"));
    EXPECT_EQ(1, animator.ActiveCount());
    EXPECT_FLOAT_EQ(4.0f, ArmX());
    animator.Update(0.125f);  // halfway between 4 and the rest position 1
    EXPECT_FLOAT_EQ(2.5f, ArmX());
    // The fade has now had its full 0.25 s, so its layer goes and the arm stands at rest.
    animator.Update(0.125f);
    EXPECT_FALSE(animator.IsPlaying("Smoother"));
    EXPECT_FLOAT_EQ(1.0f, ArmX());
}

TEST_F(AnimatorTest, PlayModesSetTheLayerTime) {
    // Mode 0 takes the time as a factor of the clip's length, 2 x 1.5 = 3. Mode 1 ignores the 9
    // given, uses the clip's own play time of 1 and goes on as mode 2. Mode 3 keeps both the mode
    // and the time it was given.
    ASSERT_TRUE(animator.Play("move", 0, 1.0f, 0, 1.5f, 0.0f));
    ASSERT_TRUE(animator.Play("move", 0, 1.0f, 1, 9.0f, 0.0f));
    ASSERT_TRUE(animator.Play("move", 0, 1.0f, 3, 7.0f, 0.0f));
    std::vector<AnimationLayer*> layers;
    animator.CollectLayers(layers);
    ASSERT_EQ(3u, layers.size());
    EXPECT_EQ(3.0f, layers[0]->time);  // length x factor
    EXPECT_EQ(1.0f, layers[1]->time);  // the clip's playTime
    EXPECT_EQ(2, layers[1]->mode);
    EXPECT_EQ(7.0f, layers[2]->time);
    EXPECT_EQ(3, layers[2]->mode);
}

TEST_F(AnimatorTest, StopWithoutFadeAndStopAll) {
    ASSERT_TRUE(animator.Play("high", 0, 1.0f, 3, 0.0f, 0.0f));
    animator.Update(0.1f);
    // So short a fade makes no "Smoother" layer: the clip just ends, and the next update shows the
    // rest pose.
    EXPECT_TRUE(animator.Stop("High", 0.00001f));
    EXPECT_FALSE(animator.IsPlaying("Smoother"));
    // The clip is already gone, and stopping what does not play returns false.
    EXPECT_FALSE(animator.Stop("high", 1.0f));
    animator.Update(0.1f);
    EXPECT_EQ(1.0f, ArmX());
    ASSERT_TRUE(animator.Play("high", 0, 1.0f, 3, 0.0f, 0.0f));
    animator.Update(0.1f);
    EXPECT_TRUE(animator.Stop("high", 0.5f));
    EXPECT_TRUE(animator.IsPlaying("Smoother"));
    // StopAll ends a running fade as well as the clips.
    animator.StopAll();
    EXPECT_EQ(0, animator.ActiveCount());
}

TEST_F(AnimatorTest, ExcludedBonesAreLeftToTheOwner) {
    ASSERT_TRUE(animator.Play("high", 0, 1.0f, 3, 0.0f, 0.0f));
    // Excluding a bone covers those below it, so the hand, too, keeps the position set by hand
    // until the arm is included again.
    animator.ExcludeBones(arm);
    arm->SetPosition({-7, 0, 0}, false);
    hand->SetPosition({0, 0, 42}, false);
    animator.Update(0.1f);
    EXPECT_EQ(-7.0f, ArmX());
    EXPECT_EQ(42.0f, hand->localPosition.z);
    animator.IncludeBones(arm);
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(4.0f, ArmX());
    EXPECT_EQ(3.0f, hand->localPosition.z);
}

// Every change to the layers, the excluded bones or the binding shows in the very next frame.
TEST_F(AnimatorTest, EachChangeShowsInTheNextFrame) {
    Model other;
    other.CreateEmpty(false);
    Bone* otherArm = NewBone();
    otherArm->name = "Arm";
    otherArm->SetPosition({-1, 0, 0}, true);
    other.Root()->AddChild(otherArm);
    Bone* leg = NewBone();
    leg->name = "Leg";
    leg->SetPosition({0, 0, 5}, true);
    other.Root()->AddChild(leg);
    // The steps build on each other: each changes the layers or bones left by the one before, and
    // a single update of 0.1 s must show it. "play high briefly" uses mode 0 with factor 0.15 on a
    // clip of length 1, so it lasts 0.15 s: it still plays after 0.1 s and is gone after 0.2 s,
    // which uncovers "low" without any call.
    const struct {
        const char* change;
        std::function<void()> apply;
        float armX;
    } steps[] = {
        {"play low", [&] { animator.Play("low", 1, 1.0f, 3, 0.0f, 0.0f); }, 2.0f},
        {"play high", [&] { animator.Play("high", 2, 1.0f, 3, 0.0f, 0.0f); }, 4.0f},
        {"stop high", [&] { animator.Stop("high", 0.0f); }, 2.0f},
        {"exclude",
         [&] {
             animator.ExcludeBones(arm);
             arm->SetPosition({-7, 0, 0}, false);
         },
         -7.0f},
        {"include all", [&] { animator.IncludeAllBones(); }, 2.0f},
        {"exclude again",
         [&] {
             // Called on the root, which has no entry in the pose itself, it takes the arm below
             // it out as well.
             animator.DisableBones(model.Root());
             arm->SetPosition({-7, 0, 0}, false);
         },
         -7.0f},
        {"include", [&] { animator.IncludeBones(arm); }, 2.0f},
        {"play high briefly", [&] { animator.Play("high", 2, 1.0f, 0, 0.15f, 0.0f); }, 4.0f},
        {"high runs out", [] {}, 2.0f},
        {"stop all", [&] { animator.StopAll(); }, 1.0f},
        {"play low and high",
         [&] { animator.Play("low", 1, 1.0f, 3, 0.0f, 0.0f), animator.Play("high", 2, 1.0f, 3, 0.0f, 0.0f); }, 4.0f},
        {"raise low",
         [&] {
             // The collected pointers lead to the live layers, so raising the priority of "low"
             // from 1 to 3 puts it above "high" at 2 without a call to the animator.
             std::vector<AnimationLayer*> layers;
             animator.CollectLayers(layers);
             layers.at(0)->priority = 3;
         },
         2.0f},
    };
    for (const auto& step : steps) {
        step.apply();
        animator.Update(0.1f);
        EXPECT_FLOAT_EQ(step.armX, ArmX()) << step.change;
    }
    // Bound to a model whose bones stand in other places of the pose, the layers still drive the
    // bone they started on: the new bones rest.
    animator.Bind(other);
    animator.Update(0.1f);
    // "low" and "high" still play tracks named "Arm", yet this arm keeps its rest position of -1,
    // and the leg, at another place in the pose, is not moved either.
    EXPECT_EQ(-1.0f, otherArm->localPosition.x);
    EXPECT_EQ(0.0f, leg->localPosition.x);
    EXPECT_EQ(5.0f, leg->localPosition.z);
}

TEST_F(AnimatorTest, TracksOfMissingBonesChangeNothing) {
    // The layer has the highest priority of the test, but its only track finds no bone, so the arm
    // and hand keep their rest positions.
    ASSERT_TRUE(animator.Play("ghost", 5, 1.0f, 3, 0.0f, 0.0f));
    animator.Update(0.1f);
    EXPECT_EQ(1.0f, ArmX());
    EXPECT_EQ(3.0f, hand->localPosition.z);
}

TEST_F(AnimatorTest, RebindingDrivesAReplacementBone) {
    ASSERT_TRUE(animator.Play("high", 0, 1.0f, 3, 0.0f, 0.0f));
    // The pose still refers to the old bone after it is freed, so RebindBone has to come before
    // the next Update. The layer plays on through the exchange and drives the new bone.
    Bone* old = arm->Detach(false);
    FreeBone(old);
    arm = NewBone();
    arm->name = "arm";  // names match ignoring case
    model.Root()->AddChild(arm);
    animator.RebindBone(arm, model);
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(4.0f, ArmX());
}

// A loaded clip works out its segments' controls once for every animator; a clip the caller holds
// works them out as it plays. Both must pose the bone to the bit, over frames that cross several
// segments and wrap round the loop.
TEST_F(AnimatorTest, LoadedCurvesPoseAsCurvesWorkedOutWhilePlaying) {
    // Five keys with turning axes and a bent path, at times 0.2 to 1.0. Rotation and position both
    // curve, so a difference in the segments' controls would show in the pose.
    std::string curve = "Name: curve Length: 1 PlayTime: 1 Tracks: 1 Track: Arm Keys: 5 Data:";
    for (int k = 0; k < 5; ++k) {
        const float f = static_cast<float>(k);
        const Quaternion q =
            Quaternion::FromAngleAxis(0.3f + 0.9f * f, Vec3{std::sin(f), 1.0f, std::cos(f)}.Normalized());
        for (const float value : {q.w, q.x, q.y, q.z, f, 0.5f * f * f, -f, 0.2f * (f + 1.0f)}) {
            curve += " " + std::to_string(value);
        }
    }
    ASSERT_TRUE(
        AnimationLibrary::LoadList(folder.Write("curves.txt", "Clips 1 x\ncurve " + folder.Write("curve", curve))));
    ASSERT_TRUE(animator.Play("curve", 0, 1.0f, 3, 1.0f, 0.0f));
    // A copy, so that clearing the controls below leaves the library's clip, which `animator` is
    // playing, as it is.
    AnimationClip workedOut = *AnimationLibrary::Find("curve");
    ASSERT_EQ(workedOut.tracks.at(0).controls.size(), 5u);
    workedOut.tracks[0].controls.clear();
    Animator playing;
    playing.Bind(model);
    playing.PlayClip(workedOut, 3, 1.0f);

    // The segments are 0.2 s long: the step of 0.3 goes from 0.066 to 0.366 and crosses into the
    // next one, and the step of 1.7 runs past the end of the one-second loop.
    const float frames[] = {0.016f, 0.05f, 0.3f, 0.016f, 1.7f, 0.2f, 0.45f};
    for (const float dt : frames) {
        animator.Update(dt);
        // Both animators write to the same arm, so the first result is saved before the second one
        // replaces it.
        const Matrix3 loadedRotation = arm->localRotation;
        const Vec3 loadedPosition = arm->localPosition;
        playing.Update(dt);
        EXPECT_TRUE(
            std::equal(std::begin(loadedRotation.m), std::end(loadedRotation.m), std::begin(arm->localRotation.m)))
            << dt;
        EXPECT_TRUE(loadedPosition.x == arm->localPosition.x && loadedPosition.y == arm->localPosition.y &&
                    loadedPosition.z == arm->localPosition.z)
            << dt;
    }
}

// Animators in step ask for the same curves frame after frame. Each must still pose its own curve
// to the bit: two clips whose first segment shares its start, its first control and its timing but
// not the key after it, and a clip whose key turns, then moves, in place between plays.
TEST_F(AnimatorTest, AnimatorsInStepPoseTheirOwnCurves) {
    AnimationClip clips[2];
    for (int c = 0; c < 2; ++c) {
        clips[c].name = "curve" + std::to_string(c);
        AnimationTrack track{"Arm", {}, {}};
        for (int k = 0; k < 4; ++k) {
            const float f = static_cast<float>(k);
            // Only key 1 differs between the clips: it turns by 1.1 in clip 0 and by 1.6 in clip
            // 1. The other keys are equal, so the first segment starts alike in both.
            const float turn = 0.3f + 0.8f * f + (k == 1 ? 0.5f * static_cast<float>(c) : 0.0f);
            const Vec3 axis = Vec3{std::sin(f), 1.0f, std::cos(f)}.Normalized();
            track.keys.push_back({Quaternion::FromAngleAxis(turn, axis), {f, 0, 0}, 0.25f * (f + 1.0f)});
        }
        clips[c].tracks.push_back(track);
    }
    // The index found in the fixture's animator also holds for the animators below, as they bind
    // the same model.
    const int armIndex = Animator::BindingIndex(animator.Pose(), arm);
    for (int round = 0; round < 3; ++round) {
        // Round 0 plays the clips as built, round 1 gives key 1 of clip 0 the turn it has in clip
        // 1, and round 2 moves that key as well. The change is made in place, at the same address,
        // so a result remembered from an earlier round must not be used again.
        AnimationKey& changed = clips[0].tracks[0].keys[1];
        if (round == 1) {
            changed.rotation = clips[1].tracks[0].keys[1].rotation;
        } else if (round == 2) {
            changed.position.y = 0.5f;
        }
        // New animators in each round, made after the key has changed. The first and third play
        // the same clip with another one between them, so they ask for the same curve with a
        // different one in between.
        Animator animators[3];
        const int playing[3] = {0, 1, 0};
        for (int a = 0; a < 3; ++a) {
            animators[a].Bind(model);
            animators[a].PlayClip(clips[playing[a]], 3, 1.0f);
        }
        for (const float dt : {0.016f, 0.016f, 0.1f, 0.3f, 0.016f, 0.7f}) {
            for (int a = 0; a < 3; ++a) {
                animators[a].Update(dt);
                std::vector<AnimationLayer*> layers;
                animators[a].CollectLayers(layers);
                const AnimationTrack& track = layers.at(0)->clip->tracks[0];
                // The reference is worked out after Update from the layer's own track state, so it
                // describes the same moment as the pose.
                const Quaternion expected = SixSlerpBezier(track, layers[0]->trackStates[0]);
                const Vec3 expectedAt = SixLerpBezier(track, layers[0]->trackStates[0]);
                const BoneBinding& posed = animators[a].Pose().at(armIndex);
                EXPECT_TRUE(expected.w == posed.rotation.w && expected.x == posed.rotation.x &&
                            expected.y == posed.rotation.y && expected.z == posed.rotation.z &&
                            expectedAt.x == posed.position.x && expectedAt.y == posed.position.y &&
                            expectedAt.z == posed.position.z)
                    << "round " << round << ", animator " << a << " after " << dt;
            }
        }
    }
}

// A fade turns each bone from where it stood along the slerp to where it goes, to the bit, whether
// it goes to rest or follows a playing clip, fade after fade, and whether it moves or not (the hand
// rests all along, turned a little).
TEST_F(AnimatorTest, FadesTurnAlongTheSlerpToTheBit) {
    // Builds a clip that turns the arm about z through the given angles, with keys 0.3 s apart.
    // One angle makes a clip that holds still.
    const auto Turn = [](const std::string& name, std::vector<float> angles) {
        AnimationClip clip;
        clip.name = name;
        AnimationTrack track{"Arm", {}, {}};
        for (std::size_t k = 0; k < angles.size(); ++k) {
            track.keys.push_back({Quaternion::FromAngleAxis(angles[k], {0, 0, 1}), {0, 0, 0}, 0.3f * (k + 1.0f)});
        }
        clip.tracks.push_back(track);
        return clip;
    };
    const AnimationClip turned = Turn("turned", {0.6f}), other = Turn("other", {-0.9f});
    const AnimationClip swinging = Turn("swinging", {0.2f, 1.1f});
    const struct {
        const AnimationClip* from;
        bool toSwinging;
    } fades[] = {{&turned, false}, {&other, false}, {&turned, true}, {&other, true}};
    hand->SetRotation(Matrix3::FromQuaternion(Quaternion::FromAngleAxis(0.7f, Vec3{1, 2, 3}.Normalized())), true);
    const int armIndex = Animator::BindingIndex(animator.Pose(), arm);
    const int handIndex = Animator::BindingIndex(animator.Pose(), hand);
    constexpr float Frame = 0.05f, FadeTime = 0.5f;
    for (const auto& fade : fades) {
        animator.PlayClip(*fade.from, 3, 0.0f);
        // One update with only the first clip playing settles the pose from which the fade will
        // start; "swinging" joins after it and so has no part in that pose.
        animator.Update(Frame);
        if (fade.toSwinging) {
            animator.PlayClip(swinging, 3, 0.0f);
        }
        const Quaternion from = animator.Pose()[armIndex].rotation;
        const Quaternion handFrom = animator.Pose()[handIndex].rotation;
        ASSERT_TRUE(animator.Stop(fade.from->name, FadeTime));
        float elapsed = 0.0f;
        for (int frame = 0; frame < 3; ++frame) {
            animator.Update(Frame);
            // Added up frame by frame, as the comparison is exact and `3 * Frame` could round
            // differently. The fade moves in the first frame after Stop already: 0.05 / 0.5 is a
            // tenth of the way.
            elapsed += Frame;
            std::vector<AnimationLayer*> layers;
            animator.CollectLayers(layers);
            // Read again after each update, because the swinging clip goes on during the fade and
            // moves the goal.
            const Quaternion to = fade.toSwinging ? layers.at(0)->rotations[0] : arm->restOrientation;
            const Quaternion expected[] = {Quaternion::Slerp(from, to, elapsed / FadeTime),
                                           Quaternion::Slerp(handFrom, hand->restOrientation, elapsed / FadeTime)};
            const Quaternion posed[] = {animator.Pose()[armIndex].rotation, animator.Pose()[handIndex].rotation};
            for (int b = 0; b < 2; ++b) {
                EXPECT_TRUE(expected[b].w == posed[b].w && expected[b].x == posed[b].x && expected[b].y == posed[b].y &&
                            expected[b].z == posed[b].z)
                    << (b == 0 ? "arm, " : "hand, ") << fade.from->name
                    << (fade.toSwinging ? " to swinging" : " to rest") << ", frame " << frame;
            }
        }
        // Removes the unfinished fade, which has run for only 0.15 of its 0.5 s, so that the next
        // pass starts with no layers.
        animator.StopAll();
    }
}

TEST_F(AnimatorTest, CrossFadeTakesTheShortWayRound) {
    // A captured rotation on the far side of the sphere fades without a detour through other turns.
    AnimationClip turned;
    turned.name = "turned";
    // The rotation -1, 0, 0, 0 is the same orientation as the rest rotation 1, 0, 0, 0 with the
    // opposite sign. Blended number by number the two would cancel out to zero halfway.
    turned.tracks.push_back({"Arm", {AnimationKey{{-1, 0, 0, 0}, {1, 0, 0}, 1.0f}}, {}});
    animator.PlayClip(turned, 3, 0.0f);
    animator.Update(0.1f);
    animator.Stop("turned", 1.0f);
    // Halfway through the fade, where a wrong path would be farthest off. The arm must not turn at
    // all, so w stays at 1 or -1 and the first matrix element at 1.
    animator.Update(0.5f);
    EXPECT_NEAR(1.0f, std::fabs(animator.Pose()[1].rotation.w), 1e-5f);
    EXPECT_TRUE(std::isfinite(arm->localRotation.m[0]));
    EXPECT_NEAR(1.0f, arm->localRotation.m[0], 1e-5f);
}

}  // namespace

namespace {

TEST(AnimatorRotation, KeysTurnIntoTheBonesLocalRotationMatrix) {
    Model model;
    model.CreateEmpty(false);
    Bone* arm = NewBone();
    arm->name = "Arm";
    model.Root()->AddChild(arm);
    Animator animator;
    animator.Bind(model);
    AnimationClip turn;
    turn.name = "turn";
    // A quarter turn about z, given in radians. A turn the wrong way, or a transposed matrix,
    // would flip the signs of the two sine elements in the comparison below.
    const Quaternion quarter = Quaternion::FromAngleAxis(1.5707964f, {0, 0, 1});
    turn.tracks.push_back({"Arm", {AnimationKey{quarter, {0, 0, 2}, 1.0f}}, {}});
    ASSERT_TRUE(animator.PlayClip(turn, 3, 0.0f));
    animator.Update(0.1f);
    const Matrix3 expected = Matrix3::FromRotationZ(1.5707964f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(expected.m[i], arm->localRotation.m[i], 1e-6f) << i;
    }
    EXPECT_EQ(2.0f, arm->localPosition.z);
    // The rest pose is untouched: the animator never sets it.
    EXPECT_EQ(1.0f, arm->restRotation.m[0]);
}

}  // namespace
