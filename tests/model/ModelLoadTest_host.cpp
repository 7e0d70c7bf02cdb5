#include "content/Generators.h"
#include "content/Output.h"
#include "core/DataFault.h"
#include "core/Random.h"
#include "model/AnimationLibrary.h"
#include "model/Animator.h"
#include "model/BmbmCache.h"
#include "model/BmbmFormat.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/FileBytes.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "tests/model/BoneChainText.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/render/PngFiles_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Two chunks: a quad of four distinct vertices plus an exact repeat of vertex 0, and one triangle.
std::string BoxText(const std::string& randomId, const std::string& extraBone = "") {
    return "RandomID { " + randomId +
           " }\n"
           "Mesh { Name { Box } Chunk { TextureC { 0 box.png } Indices { 6 0 1 2 4 2 3 }\n"
           "  Vertices { PNT2 5  0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  1 1 0 0 0 1 1 1  0 1 0 0 0 1 0 1"
           "  0 0 0 0 0 1 0 0 } }\n"
           "  Chunk { Indices { 3 0 1 2 } Vertices { PNC 3  0 0 1 0 0 1 1 0 0 1  1 0 1 0 0 1 1 0 0 1"
           "  0 1 1 0 0 1 1 0 0 1 } } }\n"
           "Bone { Name { Root } Child { Lid } }\n"
           "Bone { Name { Lid } Mesh { Box } ConnectPos { 0 0 2 } }\n" +
           extraBone;
}

const char* const BoxPath = "data\\models\\box.mbm";

std::vector<std::string> NamesBelow(Bone* root) {
    std::vector<Bone*> bones;
    root->CollectDescendants(bones);
    std::vector<std::string> names = {root->name};
    for (Bone* bone : bones) {
        names.push_back(bone->name);
    }
    return names;
}

TEST_F(ModelFolderTest, TextLoadWeldsBuildsCollisionAndWritesTheCache) {
    WriteText(BoxPath, BoxText("0.5"));
    Model model;
    ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    EXPECT_EQ((std::vector<std::string>{"Root", "Lid"}), NamesBelow(model.Root()));
    Bone* lid = model.FindBone("Lid");
    ASSERT_TRUE(lid);
    EXPECT_EQ(2.0f, lid->WorldMatrix().m[11]);
    const MeshData* mesh = lid->mesh.Data();
    ASSERT_EQ(2u, mesh->chunks.size());
    EXPECT_EQ(4, mesh->chunks[0].vertexBuffer.Count());  // the repeated vertex is welded away
    EXPECT_EQ(28, mesh->chunks[1].vertexBuffer.GetRecord()->stride);
    // Collision: the quad's 4 corners and the raised triangle's 3; the second chunk's indices are
    // offset by the first chunk's vertices.
    EXPECT_EQ(7u, mesh->collisionPoints.size());
    ASSERT_EQ(9u, mesh->collisionIndices.size());
    EXPECT_EQ(1.0f, mesh->collisionPoints[mesh->collisionIndices[6]].z);
    EXPECT_TRUE(Exists("gen/data/models/box.bmbm"));
    EXPECT_EQ(0.5f, BmbmCache::ProbeRandomID("gen\\data\\models\\box.bmbm"));
}

// A model named through ".." loads, but its binary cache, which follows the model's path under
// "gen", is not written there: with more ".." parts it would land outside the game's folders.
TEST_F(ModelFolderTest, AModelPathClimbingOutOfItsFoldersKeepsNoCache) {
    ASSERT_EQ(0, std::system("mkdir -p data/other"));
    WriteText(BoxPath, BoxText("0.5"));
    const std::string climbing = "data\\other\\..\\models\\box.mbm";
    Model model;
    ASSERT_TRUE(model.Load(climbing, false, false, true));
    EXPECT_TRUE(model.FindBone("Lid"));
    EXPECT_FALSE(Exists("gen/data/models/box.bmbm"));
    EXPECT_FALSE(Exists("gen/data/other/../models/box.bmbm"));
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1,
              std::count(reported.begin(), reported.end(),
                         climbing + ": the model's path leads out of the game's folders; no binary cache is kept\n"));
}

// Without a device no buffer can be made: the model is used as it loaded, but no cache keeps it
// without geometry for later runs; the next load with a device writes the cache whole.
TEST_F(ModelFolderTest, AFailedUploadWritesNoCache) {
    WriteText(BoxPath, BoxText("0.5"));
    Graphics::ReleaseDevice();
    {
        Model model;
        EXPECT_TRUE(model.Load(BoxPath, false, false, true));
    }
    Model::ClearCache();
    EXPECT_FALSE(Exists("gen/data/models/box.bmbm"));
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = 32;
    setup.height = 32;
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    Model model;
    ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    EXPECT_EQ(4, model.FindBone("Lid")->mesh.Data()->chunks[0].vertexBuffer.Count());
    EXPECT_EQ(0.5f, BmbmCache::ProbeRandomID("gen\\data\\models\\box.bmbm"));
}

// A cache built for another version of the model, or one that cannot be read, is built again and
// leaves one line in the error log naming it and why.
TEST_F(ModelFolderTest, ARefusedCacheIsReported) {
    const std::string cache = "gen\\data\\models\\box.bmbm";
    WriteText(BoxPath, BoxText("0.5"));
    {
        Model model;
        ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    }
    Model::ClearCache();
    WriteText(BoxPath, BoxText("0.75"));
    {
        Model model;
        ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    }
    Model::ClearCache();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(cache, bytes));
    WriteText("gen/data/models/box.bmbm", bytes.substr(0, bytes.size() / 2));
    Model model;
    ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    EXPECT_EQ(0.75f, BmbmCache::ProbeRandomID(cache));
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const char* why : {"the cache was built for another version of its model", "the cache is damaged"}) {
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), cache + ": " + why + "; it is built again\n")) << why;
    }
}

// Whether a model's cache file exists yet must not move the game's random sequence: a seeded game
// that loads a model for the first time plays as one that finds it cached.
TEST_F(ModelFolderTest, AMissingCacheFileDrawsNoRandomNumber) {
    SeedGameRandom(7);
    const int expected = GameRandom();
    SeedGameRandom(7);
    const float probed = BmbmCache::ProbeRandomID("gen\\data\\models\\nothing.bmbm");
    EXPECT_EQ(expected, GameRandom());
    EXPECT_NE(probed, probed) << "NaN equals no stored identity";
}

TEST_F(ModelFolderTest, CacheIsReadWhileTheRandomIdMatches) {
    WriteText(BoxPath, BoxText("0.5"));
    Model model;
    ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    EXPECT_FALSE(model.FindBone("Lid")->mesh.Data()->chunks[0].vertexBuffer.GetRecord()->writeOnly);
    model.Release();
    Model::ClearCache();
    ASSERT_TRUE(model.Load(BoxPath, false, false, true));
    EXPECT_EQ((std::vector<std::string>{"Root", "Lid"}), NamesBelow(model.Root()));
    EXPECT_EQ(0.5f, model.Data()->RandomID);
    const MeshData* mesh = model.FindBone("Lid")->mesh.Data();
    EXPECT_EQ(7u, mesh->collisionPoints.size());
    EXPECT_TRUE(mesh->chunks[0].vertexBuffer.GetRecord()->writeOnly);  // without keyFlag

    model.Release();
    Model::ClearCache();
    ASSERT_TRUE(model.Load(BoxPath, false, true, false));
    EXPECT_FALSE(model.FindBone("Lid")->mesh.Data()->chunks[0].vertexBuffer.GetRecord()->writeOnly);

    model.Release();
    Model::ClearCache();
    WriteText(BoxPath, "RandomID { 0.75 }\n } damaged {");
    EXPECT_FALSE(model.Load(BoxPath, false, false, true));
}

// A text model edited without a new RandomID no longer matches the record beside its cache: the load
// reads the text as it now is, tells why once, and writes the cache again, which the next load takes.
// A cache written before records existed is told and written again alike.
TEST_F(ModelFolderTest, ATextEditedUnderTheSameRandomIdIsReadAgainAndTold) {
    std::string renamed = BoxText("0.5");
    for (std::size_t at; (at = renamed.find("Lid")) != std::string::npos;) renamed.replace(at, 3, "Hood");
    std::string cycle = BoxText("0.5");
    cycle.replace(cycle.find("Mesh { Box }"), 0, "Child { Root } ");
    const struct {
        const char* name;
        std::string edited;  // empty: the text stays, the record is removed
        const char* bone;    // a bone of the model as loaded; none when it is refused
        const char* told;
    } cases[] = {
        {"renamed", renamed, "Hood", "the cache was built for another version of its model; it is built again"},
        {"cycle", cycle, nullptr, "the cache was built for another version of its model; it is built again"},
        {"unrecorded", "", "Lid", "the cache does not record the model it was built from; it is built again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("data\\models\\") + c.name + ".mbm";
        const std::string cache = std::string("gen\\data\\models\\") + c.name + ".bmbm";
        WriteText(path, BoxText("0.5"));
        ASSERT_TRUE(Model().Load(path, false, false, true));
        Model::ClearCache();
        if (c.edited.empty()) {
            ASSERT_EQ(0, std::remove((std::string("gen/data/models/") + c.name + ".bmbm.source").c_str()));
        } else {
            WriteText(path, c.edited);
        }
        for (int load = 0; load < 2; ++load) {
            Model model;
            EXPECT_EQ(c.bone != nullptr, model.Load(path, false, false, true)) << "load " << load;
            if (c.bone) {
                EXPECT_TRUE(model.FindBone(c.bone)) << "load " << load;
            }
            model.Release();
            Model::ClearCache();
        }
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), cache + ": " + c.told + "\n"));
    }
}

TEST_F(ModelFolderTest, LoadsShareMastersByPathAndKeyFlag) {
    WriteText(BoxPath, BoxText("0.5"));
    Model a, b, c;
    ASSERT_TRUE(a.Load(BoxPath, false, false, true));
    const std::size_t records = ModelRegistry::Count();
    ASSERT_TRUE(b.Load("DATA\\Models\\BOX.mbm", false, false, true));
    EXPECT_EQ(records + 1, ModelRegistry::Count());  // one more copy, no new master
    EXPECT_NE(a.Root(), b.Root());
    EXPECT_EQ(a.FindBone("Lid")->mesh.Data(), b.FindBone("Lid")->mesh.Data());
    ASSERT_TRUE(c.Load(BoxPath, false, true, false));
    EXPECT_EQ(records + 3, ModelRegistry::Count());  // a new master for the other key flag, and its copy
    EXPECT_NE(a.FindBone("Lid")->mesh.Data(), c.FindBone("Lid")->mesh.Data());

    // A handle with both flags clear is left as it was.
    EXPECT_FALSE(a.Load(BoxPath, false, false, false));
    EXPECT_TRUE(a.Root());
    EXPECT_FALSE(a.Load("data\\models\\box.txt", false, false, true));
    EXPECT_FALSE(a.Root());
    WriteText("data\\models\\caps.MBM", BoxText("0.25"));
    EXPECT_TRUE(a.Load("data\\models\\caps.MBM", false, false, true));
}

TEST_F(ModelFolderTest, HandlesReleasedInAnyOrderLeaveTheOtherRecordsFound) {
    WriteText(BoxPath, BoxText("0.5"));
    const std::size_t before = ModelRegistry::Count();
    {
        std::vector<Model> copies(6);
        for (Model& copy : copies) {
            ASSERT_TRUE(copy.Load(BoxPath, false, false, true));
        }
        const std::size_t loaded = ModelRegistry::Count();
        EXPECT_EQ(before + 7, loaded);  // the master and six copies
        for (std::size_t i : {3u, 0u, 5u}) {
            copies[i].Release();
        }
        EXPECT_EQ(loaded - 3, ModelRegistry::Count());
        copies[3] = copies[1];  // a shared record goes only with its last handle
        copies[1].Release();
        EXPECT_EQ(loaded - 3, ModelRegistry::Count());
        // The master is still found: a new load adds a copy only.
        ASSERT_TRUE(copies[0].Load(BoxPath, false, false, true));
        EXPECT_EQ(loaded - 2, ModelRegistry::Count());
        EXPECT_EQ(ModelRegistry::Find(BoxPath, false)->name, BoxPath);
    }
    EXPECT_EQ(before + 1, ModelRegistry::Count());  // the cached master stays
    Model::ClearCache();
    EXPECT_EQ(before, ModelRegistry::Count());
    EXPECT_EQ(ModelRegistry::Find(BoxPath, false), nullptr);  // nor found once the cache lets it go
}

TEST_F(ModelFolderTest, FailedLoadsReturnEveryBoneAndMesh) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"index past the vertices", "Mesh { Name { M } Chunk { Indices { 3 0 1 5 } Vertices { PNT2 3 "
                                    "0 0 0 0 0 1 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 } } }\n"
                                    "Bone { Name { R } Mesh { M } }"},
        {"two roots", BoxText("0.5", "Bone { Name { Stray } }\n")},
        {"a cycle", BoxText("0.5", "Bone { Name { A } Child { B } }\nBone { Name { B } Child { A } }\n")},
        {"meshes without bones", "Mesh { Name { M } }"},
    };
    for (const Case& c : cases) {
        WriteText("data\\models\\bad.mbm", c.text);
        const int free = BonePool::Instance().TotalFree();
        const std::size_t meshes = MeshRegistry::Count();
        Model model;
        EXPECT_FALSE(model.Load("data\\models\\bad.mbm", false, false, true)) << c.what;
        EXPECT_EQ(free, BonePool::Instance().TotalFree()) << c.what;
        EXPECT_EQ(meshes, MeshRegistry::Count()) << c.what;
        EXPECT_FALSE(Exists("gen/data/models/bad.bmbm")) << c.what;
    }
}

// A count beyond int would wrap to one the model holds (4294967301 to 5) and load without a word:
// the model is left out and told with the count's line.
TEST_F(ModelFolderTest, ACountBeyondIntIsToldAndTheModelLeftOut) {
    struct Case {
        std::string before, count, wrapped;
        const char* line;
    };
    const Case cases[] = {
        {"Vertices { PNT2 ", "5", "4294967301", "3"},
        {"Vertices { PNT2 ", "5", "-4294967291", "3"},
        {"Indices { ", "6", "4294967302", "2"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.wrapped);
        std::string text = BoxText("0.5");
        const std::size_t at = text.find(c.before + c.count + " ");
        ASSERT_NE(at, std::string::npos);
        text.replace(at + c.before.size(), c.count.size(), c.wrapped);
        const std::string path = "data\\models\\wrapped" + std::to_string(i) + ".mbm";
        WriteText(path, text);
        Model model;
        EXPECT_FALSE(model.Load(path, false, false, true));
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(std::count(reported.begin(), reported.end(),
                             path + ":" + c.line + ": the number " + c.wrapped +
                                 " is beyond the whole numbers a model can hold; the model is left out\n"),
                  1);
    }
}

// A bone beyond the reach the physics can square (alone, or through the bones above it) is told and
// its model left out, from the text as from a cache edited to hold it; one within reach loads.
TEST_F(ModelFolderTest, ABoneBeyondReachIsToldAndTheModelLeftOut) {
    const std::string lid = "Bone { Name { Lid } Mesh { Box } ConnectPos { 0 0 2 } }";
    const struct {
        const char* name;
        std::string bones;
        bool loads;
    } cases[] = {
        {"far", "Bone { Name { Lid } Mesh { Box } ConnectPos { 0 0 1e30 } }", false},
        {"chain",
         "Bone { Name { Lid } Mesh { Box } Child { Tip } ConnectPos { 6e17 0 0 } }\n"
         "Bone { Name { Tip } ConnectPos { 6e17 0 0 } }",
         false},
        {"near",
         "Bone { Name { Lid } Mesh { Box } Child { Tip } ConnectPos { 5e17 0 0 } }\n"
         "Bone { Name { Tip } ConnectPos { 5e17 0 0 } }",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = BoxText("0.5");
        text.replace(text.find(lid), lid.size(), c.bones);
        const std::string path = std::string("data\\models\\") + c.name + ".mbm";
        WriteText(path, text);
        EXPECT_EQ(c.loads, Model().Load(path, false, false, true));
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(c.loads ? 0 : 1,
                  std::count(reported.begin(), reported.end(),
                             path + ": a bone lies farther than 1e18 from the model's origin, or is no number; the "
                                    "model is left out\n"));
    }

    const std::string path = "data\\models\\cached.mbm", cache = "gen\\data\\models\\cached.bmbm";
    WriteText(path, BoxText("0.5"));
    ASSERT_TRUE(Model().Load(path, false, false, true));
    Model::ClearCache();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(cache, bytes));
    ModelDescription edited;
    ASSERT_TRUE(DecodeBmbm(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), edited));
    for (ModelDescription::Node& node : edited.nodes) {
        if (node.record.name == "Lid") node.record.position.z = 1e30f;
    }
    std::vector<uint8_t> far;
    ASSERT_TRUE(EncodeBmbm(edited, 0.5f, far));
    WriteText(cache, std::string(far.begin(), far.end()));
    Model model;
    ASSERT_TRUE(model.Load(path, false, false, true));
    EXPECT_EQ(2.0f, model.FindBone("Lid")->WorldMatrix().m[11]);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(), cache + ": the cache is damaged; it is built again\n"));
}

TEST_F(ModelFolderTest, MeshOperationsOnLoadedChunks) {
    WriteText(BoxPath, BoxText("0.5"));
    Model model;
    ASSERT_TRUE(model.Load(BoxPath, false, true, false));
    Mesh& mesh = model.FindBone("Lid")->mesh;
    EXPECT_EQ(5, mesh.Data()->chunks[0].vertexBuffer.Count());  // not welded
    mesh.Weld(false);
    EXPECT_EQ(4, mesh.Data()->chunks[0].vertexBuffer.Count());
    mesh.Weld(false);
    EXPECT_EQ(4, mesh.Data()->chunks[0].vertexBuffer.Count());

    // The texture file did not load, so nothing matches by name; an override still applies by chunk.
    Texture red;
    EXPECT_FALSE(mesh.SwapTexture("box.png", red, red));
    mesh.overrides.push_back({1, red, red});
    std::vector<MeshChunk> chunks;
    mesh.CollectChunks(chunks);
    ASSERT_EQ(2u, chunks.size());
    EXPECT_EQ(mesh.Data()->chunks[0].vertexBuffer.GetRecord(), chunks[0].vertexBuffer.GetRecord());

    Mesh* clone = mesh.CloneGeometry(false);
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Data()->chunks[0].vertexBuffer.GetRecord()->writeOnly);
    EXPECT_EQ(nullptr, clone->CloneGeometry(true));  // write-only buffers cannot be read back
    delete clone;

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(mesh.Write(bytes));
    Mesh read;
    EXPECT_EQ(bytes.size(), read.Read(bytes.data(), bytes.size(), true));
    EXPECT_EQ(4, read.Data()->chunks[0].vertexBuffer.Count());
    EXPECT_EQ(0u, read.Read(bytes.data(), bytes.size() - 1, true));
    EXPECT_EQ("data\\models\\box_norm.png", NormalMapName("data\\models\\box.png"));
    EXPECT_EQ("noext_norm.", NormalMapName("noext"));
}

TEST_F(ModelFolderTest, TexturesSwapPerHandleByFileNameAndSurviveTheCache) {
    PngFolder pictures;
    ASSERT_TRUE(pictures.WriteRgb("box.png", 2, 2, 0x336699));
    ASSERT_TRUE(pictures.WriteRgb("other.png", 2, 2, 0x996633));
    const std::string native = pictures.GamePath("box.png").substr(0, pictures.GamePath("box.png").rfind('\\'));
    std::string from = native;
    for (char& c : from) {
        if (c == '\\') {
            c = '/';
        }
    }
    ASSERT_EQ(0, std::system(
                     ("cp " + from + "/box.png data/models/box.png && cp " + from + "/box.png data/models/box_norm.png")
                         .c_str()));
    WriteText(BoxPath, BoxText("0.5"));
    for (const bool fromCache : {false, true}) {
        Model model, other;
        ASSERT_TRUE(model.Load(BoxPath, false, false, true));
        ASSERT_TRUE(other.Load(BoxPath, false, false, true));
        Mesh& mesh = model.FindBone("Lid")->mesh;
        const MeshChunk& chunk = mesh.Data()->chunks[0];
        EXPECT_EQ("data\\models\\box.png", chunk.colourTexture.GetName()) << fromCache;
        EXPECT_TRUE(chunk.colourTexture.GetRecord()->mipmaps);

        Texture first, second;
        ASSERT_TRUE(first.Load(pictures.GamePath("other.png"), TextureKind::AsStored, false, true));
        ASSERT_TRUE(second.Load(pictures.GamePath("box.png"), TextureKind::AsStored, false, true));
        EXPECT_FALSE(model.SwapTexture("BOX.png", first));
        EXPECT_TRUE(model.SwapTexture("box.png", first));
        EXPECT_TRUE(model.SwapTexture("box.png", second));
        ASSERT_EQ(1u, mesh.overrides.size());  // one override per chunk: the second
        EXPECT_EQ(second.GetRecord(), mesh.overrides[0].colourTexture.GetRecord());
        std::vector<MeshChunk> drawn;
        mesh.CollectChunks(drawn);
        EXPECT_EQ(second.GetRecord(), drawn[0].colourTexture.GetRecord());
        EXPECT_TRUE(drawn[1].colourTexture.IsEmpty());
        EXPECT_TRUE(other.FindBone("Lid")->mesh.overrides.empty());  // the other handle keeps its own
        model.ClearTextureOverrides(nullptr);
        EXPECT_TRUE(mesh.overrides.empty());

        mesh.LoadNormalMaps();
        EXPECT_EQ("data\\models\\box_norm.png", mesh.Data()->chunks[0].bumpTexture.GetName());
        EXPECT_TRUE(mesh.Data()->chunks[1].bumpTexture.IsEmpty());  // no colour texture, no bump
        mesh.UnloadNormalMaps();
        EXPECT_TRUE(mesh.Data()->chunks[0].bumpTexture.IsEmpty());
        Model::ClearCache();
    }

    // Texture names read from a file load only from inside the model's own folder.
    MeshUpload upload;
    upload.textureFolder = "data\\models\\";
    for (const char* name :
         {"data\\models\\box.png", "data\\models\\..\\models\\box.png", "data\\box.png", "data\\models\\c:box.png"}) {
        MeshRecord record;
        record.chunks.resize(1);
        record.chunks[0].colour.name = name;
        Mesh mesh;
        ASSERT_TRUE(mesh.FromRecord(record, upload));
        EXPECT_EQ(name == std::string("data\\models\\box.png"), !mesh.Data()->chunks[0].colourTexture.IsEmpty())
            << name;
    }
}

TEST_F(ModelFolderTest, AChainAtTheBoneLimitLoadsAndCachesAndALongerOneIsRefused) {
    WriteText("data\\models\\chain.mbm", "RandomID { 0.25 }\n" + BoneChainText(MaxModelBones));
    Model model;
    ASSERT_TRUE(model.Load("data\\models\\chain.mbm", false, false, true));
    EXPECT_EQ(0.25f, BmbmCache::ProbeRandomID("gen\\data\\models\\chain.bmbm"));
    model.Release();
    Model::ClearCache();
    ASSERT_TRUE(model.Load("data\\models\\chain.mbm", false, false, true));
    Bone* leaf = model.FindBone("b" + std::to_string(MaxModelBones - 1));
    ASSERT_NE(nullptr, leaf);
    EXPECT_EQ(0.0f, leaf->WorldMatrix().m[11]);
    model.Release();

    WriteText("data\\models\\longer.mbm", "RandomID { 0.25 }\n" + BoneChainText(MaxModelBones + 1));
    EXPECT_FALSE(model.Load("data\\models\\longer.mbm", false, false, true));
    EXPECT_FALSE(Exists("gen/data/models/longer.bmbm"));
}

TEST_F(ModelFolderTest, SoldierBodiesLoadWithTheirSkeletonAndRun) {
    // The generator writes the soldiers and their clips into the working folder's data folder.
    content::Output generated("data");
    content::GenerateSoldiers(generated);
    content::GenerateAnimations(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    ASSERT_TRUE(AnimationLibrary::LoadList());
    for (const char* body : {"heroFT", "heroGL", "heroMG", "heroRL"}) {
        const std::string path = std::string("data\\models\\characters\\") + body + ".mbm";
        Model model;
        ASSERT_TRUE(model.Load(path, false, false, true)) << body;
        Bone* hip = model.FindBone("Hip");
        ASSERT_TRUE(hip) << body;
        EXPECT_EQ(model.Root(), hip->parent);
        EXPECT_EQ(hip, model.FindBone("Chest")->parent);
        EXPECT_EQ(model.FindBone("RUpperArm"), model.FindBone("RLowerArm")->parent);
        EXPECT_EQ(model.FindBone("LUpperLeg"), model.FindBone("LLowerLeg")->parent);
        EXPECT_EQ(model.FindBone("Chest"), model.FindBone("Head")->parent);

        // The cache it wrote reads back, and every truncated prefix of it is refused.
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes("gen\\data\\models\\characters\\" + std::string(body) + ".bmbm", bytes));
        const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
        ModelDescription read;
        ASSERT_TRUE(DecodeBmbm(data, bytes.size(), read));
        for (std::size_t size = 0; size < bytes.size(); size += 1 + size / 16) {
            ModelDescription truncated;
            ASSERT_FALSE(DecodeBmbm(data, size, truncated)) << size;
        }

        // Every soldier clip plays on the body and moves its legs.
        Animator animator;
        animator.Bind(model);
        for (const char* clip : {"run_f", "run_b", "strafe_l", "strafe_r", "fire", "throw_g", "melee"}) {
            ASSERT_TRUE(animator.Play(clip, 1, 1.0f, 3, 0.0f, 0.0f)) << clip;
            animator.Update(0.1f);
            animator.Stop(clip, 0.0f);
        }
        animator.Play("run_f", 1, 1.0f, 3, 0.0f, 0.0f);
        animator.Update(0.2f);
        const Bone* leg = model.FindBone("RUpperLeg");
        EXPECT_NE(0, std::memcmp(&leg->localRotation, &leg->restRotation, sizeof(Matrix3)));
        EXPECT_TRUE(std::isfinite(leg->localRotation.m[0]));
    }
    AnimationLibrary::ClearAll();
}

}  // namespace
