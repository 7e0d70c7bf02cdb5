/*
 * Hands out model trees from a cache keyed by path and key flag. The first load of a file builds a
 * master record that the cache keeps, and each load leaves its handle with a deep copy of the
 * master's bones. Every record is listed in one registry and the masters in a second one as well,
 * which is where loads look for them. Records are counted by their handles, and the last release
 * unlists the record before its tree and memory go.
 */
#include "model/Model.h"

#include "core/FileUtil.h"
#include "core/Random.h"
#include "core/SettingsValues.h"
#include "core/TextUtil.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MbmLoader.h"
#include "model/MeshChunk.h"

#include <algorithm>
#include <list>
#include <vector>

namespace {

// Never destroyed, so that handles in static storage can still release their records.
std::list<ModelData*>& ModelRecords() {
    static std::list<ModelData*>* const registry = new std::list<ModelData*>;
    return *registry;
}

// The records that are not copies, in the order of the registry.
std::list<ModelData*>& MasterRecords() {
    static std::list<ModelData*>* const masters = new std::list<ModelData*>;
    return *masters;
}

// Each handle in here holds one reference to a master record, which keeps the master alive when no
// other handle does.
std::list<Model>& Cache() {
    static std::list<Model>* const cache = new std::list<Model>;
    return *cache;
}

void LoadNormalMapsBelow(Bone* root) {
    std::vector<Bone*> bones;
    root->CollectDescendants(bones);
    for (Bone* bone : bones) {
        bone->mesh.LoadNormalMaps();
    }
}

}  // namespace

// Copying a handle shares the record and its bones; only Load makes a separate tree.
Model::Model(const Model& other) : data(other.data) {
    if (data) {
        ++data->refCount;
    }
}

Model& Model::operator=(const Model& other) {
    if (this != &other) {
        // The other record gains its reference before this handle gives up its own. When both
        // handles share one record with a count of 2, it goes to 3 and back to 2, and the record
        // never looks unused in between.
        if (other.data) {
            ++other.data->refCount;
        }
        Release();
        data = other.data;
    }
    return *this;
}

// Inside this destructor the virtual FreeData called by Release is Model's own, since any derived
// part is already gone. A derived class that needs its override to run has to call Release in its
// own destructor.
Model::~Model() { Release(); }

void Model::AllocateData() {
    Release();
    // The record starts with a count of 1, which is this handle's reference.
    data = new ModelData;
    data->registered = ModelRecords().insert(ModelRecords().end(), data);
    data->registeredMaster = MasterRecords().insert(MasterRecords().end(), data);
}

void Model::AllocateCopyData() {
    AllocateData();
    data->isCopy = 1;
    // AllocateData listed the record as a master. Once erased, the stored iterator is invalid, so
    // isCopy must be set to keep Release from erasing it again.
    MasterRecords().erase(data->registeredMaster);
}

void Model::Release() {
    if (!data) {
        return;
    }
    if (--data->refCount > 0) {
        data = nullptr;
        return;
    }
    // The iterators live in the record itself, so both lists are cleaned before the record is
    // deleted.
    ModelRecords().erase(data->registered);
    if (!data->isCopy) {
        MasterRecords().erase(data->registeredMaster);
    }
    FreeData();
    delete data;
    data = nullptr;
}

void Model::FreeData() {
    if (data && data->root) {
        FreeBone(data->root);
        // Clearing the root makes a second call do nothing.
        data->root = nullptr;
    }
}

bool Model::Load(const std::string& path, bool normalMaps, bool keyFlag, bool weld) {
    if (!keyFlag && !weld) {
        return false;
    }
    Release();
    if (const ModelData* master = ModelRegistry::Find(path, keyFlag)) {
        // This copies the record's fields, not its tree: found.root still belongs to the master,
        // and no reference is counted for it.
        const ModelData found = *master;
        AllocateCopyData();
        data->name = found.name;
        data->root = NewBone();
        data->root->CopyFrom(*found.root);
        data->keyFlag = found.keyFlag;
        data->RandomID = found.RandomID;
        data->normalMaps = found.normalMaps;
        return true;
    }
    if (ToLower(GetExtension(path)) != "mbm") {
        return false;
    }
    MbmOutput output;
    if (!MbmLoader::Load(path, keyFlag, output, weld) || !output.root) {
        return false;
    }
    // The normal maps go onto the tree that becomes the master, before it is copied for the
    // caller.
    if (normalMaps && Settings::Values().shaderQuality >= Settings::NormalMapShaderQuality) {
        LoadNormalMapsBelow(output.root);
    }
    AllocateData();
    data->name = path;
    data->root = output.root;
    data->keyFlag = keyFlag ? 1 : 0;
    data->RandomID = output.RandomID;
    data->normalMaps = normalMaps ? 1 : 0;
    // The cached handle raises the master's count from 1 to 2. AllocateCopyData below then
    // releases this handle's reference, leaving 1 with the cache; without this line the master
    // would be freed there and master.root would dangle.
    Cache().push_back(*this);
    // The fields are taken now because data points to the new copy record after the next call.
    const ModelData master = *data;
    AllocateCopyData();
    data->name = master.name;
    data->root = NewBone();
    data->root->CopyFrom(*master.root);
    data->keyFlag = master.keyFlag;
    data->RandomID = master.RandomID;
    data->normalMaps = master.normalMaps;
    return true;
}

Bone* Model::Root() { return data ? data->root : nullptr; }

const Bone* Model::Root() const { return data ? data->root : nullptr; }

Bone* Model::FindBone(const std::string& name) {
    Bone* root = Root();
    if (!root) {
        return nullptr;
    }
    FoundBones& found = data->found;
    // A different root or a changed stamp means the tree may have changed shape, so the remembered
    // pointers may no longer be part of it and are dropped.
    if (found.root != root || found.treeStamp != root->treeStamp) {
        found.root = root;
        found.treeStamp = root->treeStamp;
        found.bones.clear();
    }
    // A bone renamed since it was found no longer answers to the name.
    for (const auto& [foundName, bone] : found.bones) {
        if (foundName == name && bone->name == name) {
            return bone;
        }
    }
    Bone* bone = root->name == name ? root : root->FindChild(name);
    // Misses are not remembered, so asking for a name the tree lacks walks the tree each time.
    if (bone) {
        found.bones.emplace_back(name, bone);
    }
    return bone;
}

void Model::Draw(bool force) {
    if (Bone* root = Root()) {
        root->Draw(true, force);
    }
}

void Model::CreateEmpty(bool normalMaps) {
    // The record counts as a copy and has no name, so Find cannot return it and Release leaves the
    // master list alone.
    AllocateCopyData();
    data->root = NewBone();
    data->keyFlag = 0;
    data->RandomID = static_cast<float>(GameRandom()) / static_cast<float>(GameRandomMax);
    data->normalMaps = normalMaps ? 1 : 0;
}

bool Model::SwapTexture(const std::string& textureFileName, const Texture& colourTexture) {
    Texture bump;
    bump.Load(NormalMapName(colourTexture.GetName()), TextureKind::AsStored, true, true);
    Bone* root = Root();
    if (!root) {
        return false;
    }
    std::vector<Bone*> bones;
    root->CollectDescendants(bones);
    // The root is added by hand so that its mesh is swapped too.
    bones.push_back(root);
    bool matched = false;
    for (Bone* bone : bones) {
        // The swap stands left of the || so that it still runs for the remaining bones after one
        // has matched.
        matched = bone->mesh.SwapTexture(textureFileName, colourTexture, bump) || matched;
    }
    return matched;
}

namespace {

// Asked of every model on every visibility pass: it walks the tree in place and stops at the first
// hidden bone, rather than gathering every bone first.
bool AnyBoneHidden(const Bone& bone) {
    return bone.hidden || std::any_of(bone.children.begin(), bone.children.end(),
                                      [](const Bone* child) { return AnyBoneHidden(*child); });
}

}  // namespace

bool Model::HasHiddenBone() const {
    const Bone* root = data ? data->root : nullptr;
    return root && AnyBoneHidden(*root);
}

void Model::ClearTextureOverrides(Bone* bone) {
    Bone* start = bone ? bone : Root();
    if (!start) {
        return;
    }
    std::vector<Bone*> bones;
    start->CollectDescendants(bones);
    for (Bone* b : bones) {
        b->mesh.overrides.clear();
    }
}

// Dropping the cached handles frees the masters that nothing else refers to. Handles filled by
// Load keep working with their own bone trees.
void Model::ClearCache() { Cache().clear(); }

void Model::LoadNormalMaps() {
    // The walk covers copies as well as masters, because each has bones with meshes of their own.
    for (ModelData* record : ModelRecords()) {
        if (record->normalMaps && record->root) {
            LoadNormalMapsBelow(record->root);
        }
    }
}

void Model::UnloadNormalMaps() {
    for (ModelData* record : ModelRecords()) {
        if (!record->normalMaps || !record->root) {
            continue;
        }
        std::vector<Bone*> bones;
        record->root->CollectDescendants(bones);
        for (Bone* bone : bones) {
            bone->mesh.UnloadNormalMaps();
        }
    }
}

namespace ModelRegistry {

ModelData* Find(const std::string& name, bool keyFlag) {
    for (ModelData* record : MasterRecords()) {
        // A record without a path is skipped, so one made by AllocateData and not yet named cannot
        // answer a load.
        if (!record->name.empty() && record->keyFlag == (keyFlag ? 1 : 0) && EqualsIgnoringCase(record->name, name)) {
            return record;
        }
    }
    return nullptr;
}

std::size_t Count() { return ModelRecords().size(); }

}  // namespace ModelRegistry
