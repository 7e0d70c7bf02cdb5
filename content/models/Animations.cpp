// Animation clips for the soldier skeleton and their list. Each key rotates a bone, at its joint,
// about axes of the rested model (Y swings a limb forward or back, X out to the side, Z twists);
// a child's rotation is expressed in its parent's rest frame, so children follow their parents.
// Bones a clip leaves out keep what other clips (or the rest pose) give them.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/models/SoldierRig.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr float Tau = 6.2831853f;
const V3 AxisX{1.0f, 0.0f, 0.0f};
const V3 AxisY{0.0f, 1.0f, 0.0f};
const V3 AxisZ{0.0f, 0.0f, 1.0f};

struct Quaternion {
    float w, x, y, z;
};

Quaternion FromMatrix(const M3& r) {
    const auto& m = r.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q{};
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, 0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][2] - m[2][0]) / s, (m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s};
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[1][0] - m[0][1]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s};
    }
    // One hemisphere for every key, so neighbouring keys interpolate the short way.
    if (q.w < 0.0f) {
        q = {-q.w, -q.x, -q.y, -q.z};
    }
    return q;
}

// A pose of one bone at one moment: a rotation about the joint in model axes, and a lift of the
// joint (only the hip moves).
struct BonePose {
    M3 turn;
    V3 lift;
};

using PoseFunction = std::function<BonePose(float phase)>;  // phase 0..1 over the clip

struct TrackSpec {
    const char* bone;
    PoseFunction pose;
};

struct ClipSpec {
    const char* name;
    float length;
    int keys;
    std::vector<TrackSpec> tracks;
};

M3 Turn(V3 axis, float angle) { return M3::AxisAngle(axis, angle); }

BonePose Rotation(V3 axis, float angle) { return {Turn(axis, angle), {}}; }

void AppendNumber(std::string& out, float value) {
    char text[32];
    std::snprintf(text, sizeof text, " %.6g", static_cast<double>(value));
    out += text;
}

// Key k is the pose at the end of the k-th segment: the clip starts (from the last key, which is
// the phase-0 pose) and reaches key k at time (k + 1) x length / keys.
std::string ClipText(const ClipSpec& clip) {
    std::string out = "Name " + std::string(clip.name) + "\nLength";
    AppendNumber(out, clip.length);
    out += "\nPlayTime";
    AppendNumber(out, clip.length);
    out += "\nTracks " + std::to_string(clip.tracks.size()) + "\n";
    for (const TrackSpec& track : clip.tracks) {
        const RigBone* bone = FindRigBone(track.bone);
        V3 parentJoint;
        M3 parentRotation;
        RigParent(*bone, parentJoint, parentRotation);
        const M3 toParent = parentRotation.Transposed();
        const M3 world = RigWorldRotation(bone->pose);
        out += "Track " + std::string(track.bone) + "\nKeys " + std::to_string(clip.keys) + "\nData\n";
        for (int k = 0; k < clip.keys; ++k) {
            const float phase = static_cast<float>(k + 1) / static_cast<float>(clip.keys);
            const BonePose pose = track.pose(phase >= 1.0f ? 0.0f : phase);
            const Quaternion q = FromMatrix(toParent * pose.turn * world);
            const V3 position = toParent.Apply(bone->joint + pose.lift - parentJoint);
            for (float value : {q.w, q.x, q.y, q.z, position.x, position.y, position.z}) {
                AppendNumber(out, value);
            }
            AppendNumber(out, phase * clip.length);
            out += '\n';
        }
    }
    return out;
}

// Running: legs swing in opposite phase about Y, knees bend on the back swing, the hip bobs
// twice a stride. direction 1 runs forward, -1 backward.
ClipSpec Run(const char* name, float direction, float stride) {
    auto leg = [=](float offset) {
        return [=](float phase) { return Rotation(AxisY, -direction * stride * std::sin(Tau * (phase + offset))); };
    };
    auto knee = [=](float offset) {
        return [=](float phase) {
            const float back = 0.5f - 0.5f * std::cos(Tau * (phase + offset + direction * 0.2f));
            return Rotation(AxisY, 0.15f + 0.9f * back * back);
        };
    };
    return {name,
            0.72f,
            8,
            {{"Hip",
              [](float phase) {
                  return BonePose{Turn(AxisZ, 0.08f * std::sin(Tau * phase)),
                                  {0.0f, 0.0f, 0.05f * std::fabs(std::sin(Tau * phase))}};
              }},
             {"Chest", [](float phase) { return Rotation(AxisZ, -0.1f * std::sin(Tau * phase)); }},
             {"RUpperLeg", leg(0.0f)},
             {"LUpperLeg", leg(0.5f)},
             {"RLowerLeg", knee(0.0f)},
             {"LLowerLeg", knee(0.5f)}}};
}

// Side steps: the legs open and close about X, with a little knee bend; side 1 steps to the left.
ClipSpec Strafe(const char* name, float side) {
    auto leg = [=](float offset, float sign) {
        return [=](float phase) {
            const float open = 0.5f - 0.5f * std::cos(Tau * (phase + offset));
            return Rotation(AxisX, -sign * side * 0.35f * open + 0.05f * sign);
        };
    };
    auto knee = [](float offset) {
        return [=](float phase) {
            return Rotation(AxisY, 0.2f + 0.4f * (0.5f + 0.5f * std::sin(Tau * (phase + offset))));
        };
    };
    return {name,
            0.8f,
            8,
            {{"Hip",
              [](float phase) {
                  return BonePose{M3{}, {0.0f, 0.0f, 0.04f * std::fabs(std::sin(Tau * phase))}};
              }},
             {"RUpperLeg", leg(0.0f, 1.0f)},
             {"LUpperLeg", leg(0.5f, -1.0f)},
             {"RLowerLeg", knee(0.0f)},
             {"LLowerLeg", knee(0.5f)}}};
}

// A smooth curve through (phase, value) points.
float Envelope(const std::vector<std::pair<float, float>>& points, float phase) {
    for (size_t i = 1; i < points.size(); ++i) {
        if (phase <= points[i].first) {
            const float t = (phase - points[i - 1].first) / (points[i].first - points[i - 1].first);
            const float s = t * t * (3.0f - 2.0f * t);
            return points[i - 1].second + (points[i].second - points[i - 1].second) * s;
        }
    }
    return points.back().second;
}

// Firing: both arms raise the weapon to the shoulder and each shot kicks it up and back, the
// supporting arm with it, before it settles again.
ClipSpec Fire() {
    const std::vector<std::pair<float, float>> kick = {
        {0.0f, 0.0f}, {0.25f, 0.35f}, {0.5f, 0.15f}, {0.75f, 0.05f}, {1.0f, 0.0f}};
    return {"fire",
            0.3f,
            4,
            {{"RUpperArm", [=](float phase) { return Rotation(AxisY, -0.55f + Envelope(kick, phase)); }},
             {"RLowerArm", [=](float phase) { return Rotation(AxisY, 0.5f - Envelope(kick, phase) * 1.2f); }},
             {"LUpperArm",
              [=](float phase) {
                  return BonePose{Turn(AxisY, -0.7f + Envelope(kick, phase)) * Turn(AxisX, -0.25f), {}};
              }},
             {"LLowerArm", [=](float phase) {
                  return BonePose{Turn(AxisZ, -0.5f) * Turn(AxisY, 0.55f - Envelope(kick, phase) * 1.2f), {}};
              }}}};
}

// A one-shot arm swing of the left arm: wound back from rest, thrown forward at about 40 % of
// the clip (when the game lets go of the grenade) and brought back to rest.
ClipSpec Throw() {
    const std::vector<std::pair<float, float>> swing = {
        {0.0f, 0.0f}, {0.25f, 2.4f}, {0.42f, -1.2f}, {0.65f, -0.9f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> elbow = {{0.0f, 0.0f}, {0.25f, -1.2f}, {0.42f, 0.0f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> twist = {{0.0f, 0.0f}, {0.25f, 0.4f}, {0.45f, -0.35f}, {1.0f, 0.0f}};
    return {"throw_g",
            1.0f,
            10,
            {{"LUpperArm",
              [=](float phase) {
                  return BonePose{Turn(AxisY, Envelope(swing, phase)) * Turn(AxisX, 0.2f), {}};
              }},
             {"LLowerArm", [=](float phase) { return Rotation(AxisY, Envelope(elbow, phase)); }},
             {"Chest", [=](float phase) { return Rotation(AxisZ, Envelope(twist, phase)); }}}};
}

// A left-handed straight punch: the chest winds back, then turns the left shoulder into the blow
// while the arm straightens towards the chest of a soldier standing as close as contact lets him
// (about 1.5 ahead), held for a moment and brought back to rest. The forearm must reach into that
// soldier's chest for the strike to land.
ClipSpec Melee() {
    const std::vector<std::pair<float, float>> twist = {
        {0.0f, 0.0f}, {0.25f, 0.3f}, {0.45f, -1.0f}, {0.65f, -1.0f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> lean = {
        {0.0f, 0.0f}, {0.25f, -0.1f}, {0.45f, 0.5f}, {0.65f, 0.5f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> reach = {
        {0.0f, 0.0f}, {0.25f, 0.45f}, {0.45f, -1.8f}, {0.65f, -1.8f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> aim = {
        {0.0f, 0.0f}, {0.25f, -0.2f}, {0.45f, 1.0f}, {0.65f, 0.7f}, {1.0f, 0.0f}};
    const std::vector<std::pair<float, float>> elbow = {
        {0.0f, 0.0f}, {0.25f, -0.6f}, {0.45f, 1.57f}, {0.65f, 1.57f}, {1.0f, 0.0f}};
    return {"melee",
            0.8f,
            16,
            {{"LUpperArm",
              [=](float phase) {
                  return BonePose{Turn(AxisZ, Envelope(aim, phase)) * Turn(AxisY, Envelope(reach, phase)), {}};
              }},
             {"LLowerArm", [=](float phase) { return Rotation(AxisY, Envelope(elbow, phase)); }},
             {"Chest", [=](float phase) {
                  return BonePose{Turn(AxisY, Envelope(lean, phase)) * Turn(AxisZ, Envelope(twist, phase)), {}};
              }}}};
}

}  // namespace

void GenerateAnimations(Output& output) {
    const std::vector<ClipSpec> clips = {Run("run_f", 1.0f, 0.65f),
                                         Run("run_b", -1.0f, 0.45f),
                                         Strafe("strafe_l", 1.0f),
                                         Strafe("strafe_r", -1.0f),
                                         Fire(),
                                         Throw(),
                                         Melee()};
    std::string list = "Clips " + std::to_string(clips.size()) + " Files\n";
    for (const ClipSpec& clip : clips) {
        const std::string path = std::string("data\\animations\\") + clip.name + ".txt";
        output.WriteText(path, ClipText(clip));
        list += std::string(clip.name) + " " + path + "\n";
    }
    output.WriteText("data\\animations\\list.txt", list);
}

}  // namespace content
