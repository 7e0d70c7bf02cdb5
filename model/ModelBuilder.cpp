/*
 * Converts between flat model descriptions and linked trees of pool bones. Building goes in three
 * passes: meshes, then bones, then links. Describing walks a tree depth first and appends what it
 * finds to the description's lists, with links stored as indices into those lists.
 */
#include "model/ModelBuilder.h"

#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"

#include <vector>

namespace {

// Children are appended before their parent, so a root with two leaf children gets index 2 and the
// leaves 0 and 1. The returned index is the bone's place in the nodes, which the parent stores as
// its link.
int Describe(Bone* bone, ModelDescription& model, bool& ok) {
    ModelDescription::Node node;
    node.record.id = bone->id;
    node.record.name = bone->name;
    node.record.meshName = bone->mesh.Data() ? bone->mesh.Data()->name : std::string();
    node.record.position = bone->localPosition;
    node.record.rotation = bone->localRotation;
    for (Bone* child : bone->children) {
        node.record.childNames.push_back(child->name);
        node.children.push_back(Describe(child, model, ok));
    }
    if (bone->mesh.ChunkCount() > 0) {
        MeshRecord mesh;
        // ToRecord stands left of the && so that the meshes after a failed one are still read. A
        // mesh shared by two bones is recorded once for each of them.
        ok = bone->mesh.ToRecord(mesh) && ok;
        node.mesh = static_cast<int>(model.meshes.size());
        model.meshes.push_back(std::move(mesh));
    }
    model.nodes.push_back(std::move(node));
    return static_cast<int>(model.nodes.size()) - 1;
}

}  // namespace

Bone* BuildBoneTree(const ModelDescription& model, const MeshUpload& upload) {
    if (model.root < 0) {
        return nullptr;
    }
    // The meshes come before any bone is taken from the pool, so a failed upload can return
    // without giving bones back.
    std::vector<Mesh> meshes(model.meshes.size());
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        if (!meshes[m].FromRecord(model.meshes[m], upload)) {
            return nullptr;
        }
    }
    std::vector<Bone*> bones;
    bones.reserve(model.nodes.size());
    for (const ModelDescription::Node& node : model.nodes) {
        Bone* bone = NewBone();
        bone->name = node.record.name;
        bone->id = node.record.id;
        bone->SetPosition(node.record.position, true);
        bone->SetRotation(node.record.rotation, true);
        if (node.mesh >= 0) {
            bone->mesh = meshes[node.mesh];
        } else {
            bone->mesh.Data()->name = node.record.meshName;
        }
        bones.push_back(bone);
    }
    // Linking waits until all bones exist, since a child's index may be higher than its parent's.
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        for (const int child : model.nodes[n].children) {
            bones[n]->AddChild(bones[child]);
        }
    }
    return bones[model.root];
}

bool DescribeBoneTree(Bone* root, ModelDescription& model) {
    // The description is reset first, so a null root leaves it empty with a root of -1.
    model = ModelDescription();
    if (!root) {
        return false;
    }
    bool ok = true;
    model.root = Describe(root, model, ok);
    return ok;
}
