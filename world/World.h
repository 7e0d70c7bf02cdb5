#pragma once

#include "core/CriticalSection.h"
#include "core/Quad.h"
#include "core/Vec3.h"
#include "frontend/DialogueQueue.h"
#include "frontend/GameSetup.h"
#include "physics/PhysicsSystem.h"
#include "scene/ParticleManager.h"
#include "units/ProjectileManager.h"
#include "units/ai/AIManager.h"
#include "world/WorldTypes.h"
#include "world/WorldUpdateObserver.h"
#include "world/terrain/Terrain.h"

#include <list>
#include <string>
#include <vector>

class Bone;
class GenericObject;
class GrenadePickup;
class Model;
class ModelObject;
class SceneLighting;
class SceneRenderer;
class Soldier;
class Tree;
class Vehicle;
class VisibilityUpdater;
class Weapon;
struct CollisionNode;

// The loaded level: the terrain, every object list, the team table with its statistics, and the
// members that run the game in it. Every list operation holds the world lock, which is re-entrant;
// the render threads read the lists under it. Lists marked owned delete their objects when they are
// removed through the World or when it is emptied; the others are views into owned lists.
class World {
public:
    // Team rows a level may ask for; a team index outside 0..MaxTeamRows-1 is refused.
    static constexpr int MaxTeamRows = 16;

    explicit World(SceneRenderer* renderer);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Removes and destroys every object; no team row is left.
    void Clear();

    void SetSimulationRunning(bool flag) { simulationRunning = flag ? 1 : 0; }
    void EnableMessages(bool flag);
    void SkipMessage() { dialogue.SetTimer(0.0f); }
    // Turning the AI off freezes every soldier.
    void SetAiEnabled(bool flag);
    Vec3 GetViewPoint();
    SceneLighting* GetLighting();
    void ShowFloatingText(const char* text, int, int, float value);

    // Render pools: categories 1, 2, 4, 8 and 16; other values are ignored.
    int MarkDirty(int category);
    // Hands every pending category to the renderer, in the order soldiers, generic objects, weapons,
    // grenade pickups, vehicles.
    void FlushDirty();
    void NotifyRenderPool(int category);

    // Teams and statistics. A team index is valid from 0 to TeamCount() - 1; invalid ones give 0,
    // white, an empty name or null.
    int TeamCount() const { return static_cast<int>(teams.size()); }
    bool IsValidTeam(int team) const { return team >= 0 && team < TeamCount(); }
    // Appends an empty row (and its statistics entries); false once MaxTeamRows exist.
    bool AddTeam();
    int CountAliveInTeam(int team);
    // The first dead soldier (health at or below 0) that no spawn point waits to revive, rows in
    // order; null when none.
    Soldier* FindDeadSoldier();
    void AddKill(int team);
    void AddDeath(int team);
    void AddSuicide(int team);
    int GetKills(int team) const;
    int GetDeaths(int team) const;
    int GetSuicides(int team) const;
    int GetScore(int team) const;
    // Team indices by score, highest first; equal scores keep their order.
    void SortScoreboard(std::vector<int>& order) const;
    Vec3 TeamColour(int team) const;
    std::string GetTeamName(int team) const;

    // The bots' goals of a valid team.
    std::vector<std::unique_ptr<AIGoal>>& GetTeamGoals(int team);
    // A goal of kind 2, or null for an invalid team. The goal stays where it is while other goals
    // come and go.
    AIGoal* AddGoal(int team, Vec3 position, float radius, int wanted);
    int GoalCount() const;
    void RemoveGoal(const AIGoal* goal);

    // Soldiers. The team table grows up to the team; null for a team outside 0..MaxTeamRows-1.
    Soldier* CreateSoldier(int soldierType, int team, Vec3 position, float heading);
    // Revives the first dead soldier of the team there; else creates one (false).
    bool RespawnSoldier(Vec3 position, int team, int soldierType);
    // Puts a soldier brought back at the wanted point where it stands clear of every live soldier:
    // the point itself, else the nearest free spot around it that can be reached from it, else the
    // point when the crowd leaves no room. It arrives there without a step from where it lay.
    void PutBack(Soldier& soldier, Vec3 wanted);
    void RemoveSoldier(Soldier* soldier);

    Vehicle* CreateVehicle(int vehicleType, Vec3 position, float heading);
    void AddVehicle(Vehicle* vehicle);
    void RemoveVehicle(Vehicle* vehicle);

    GenericObject* CreateGeneric(const std::string& modelPath, Vec3 position, float heading);
    void AddGeneric(GenericObject* object);
    void RemoveGeneric(GenericObject* object);

    Weapon* CreateWeapon(int kind, int value);
    void AddDroppedWeapon(Weapon* weapon);
    Weapon* TakeDroppedWeapon(Weapon* weapon);
    void RemoveWeapon(Weapon* weapon);

    // A grenade of the type (a row of the grenade table), neither shown nor dropped yet.
    GrenadePickup* CreateGrenadePickup(int type = 0);
    void AddDroppedGrenade(GrenadePickup* pickup);
    GrenadePickup* RemoveDroppedGrenade(GrenadePickup* pickup);
    void RemoveGrenadePickup(GrenadePickup* pickup);

    Quad* AddWater(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    DensityQuad* AddGrass(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float density);
    DensityQuad* AddTreeArea(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float density);
    void RemoveWater(Quad* water);
    void RemoveGrass(DensityQuad* grass);
    void RemoveTreeArea(DensityQuad* area);

    // Destroys every tree, then loads the terrain. False, with the fault reported, when it cannot
    // be loaded: the caller decides whether the level can be played without it.
    bool LoadTerrain(const std::string& name);

    // Spawn points.
    SpawnPoint* AddSpawnPoint(Vec3 position, int team, float delay, int count);
    void RemoveSpawnPoint(SpawnPoint* spawn);
    void UpdateSpawns(float dt);
    bool IsQueuedAtSpawn(const Soldier* soldier);

    // Scrap pieces.
    ScrapPiece* SpawnScrap(Bone* bone, const RigidBody& body, CollisionNode* collision, int kind, float timer);
    void AddScrap(ScrapPiece* piece, int kind, float timer);
    ScrapPiece* TakeScrap(ScrapPiece* piece);
    // Frees the record only; the bone and collision subtree stay with their owner.
    void RemoveScrap(ScrapPiece* piece);
    // Frees the record with its bone and collision subtree.
    void DestroyScrap(ScrapPiece* piece);
    void UpdateScrap(float dt);

    // Scatters trees over the terrain where its ground attribute is in [0.375, 0.5]; returns the
    // number of trees.
    int ScatterTrees(float density);
    void ShowMessage(float seconds, const std::string& format, const std::string& arguments);
    // Replaces the queued lines with the file's; a file that does not open changes nothing.
    void LoadDialogue(const std::string& path);

    // Empties the World and fills it from a level file; false when the file does not open. Sections
    // that could not be read are listed in loadProblems.
    bool LoadLevel(const std::string& path, unsigned char mask);

    void Update(float dt);
    void SetUpdateObserver(WorldUpdateObserver* observer) { updateObserver = observer; }

    CriticalSection lock;
    GameSetup setup;
    float scrapSmokeTimer = 0.0f;
    unsigned char aiEnabled = 1;
    unsigned char simulationRunning = 1;
    unsigned char messagesOn = 0;
    std::string levelPath;
    float gameClock = 0.0f;
    Vec3 viewPoint = {0.0f, 0.0f, 0.0f};
    std::vector<Soldier*> soldiers;  // owned
    std::vector<std::vector<Soldier*>> teams;
    std::vector<GenericObject*> genericObjects;  // owned
    std::vector<Vehicle*> vehicles;              // owned
    std::vector<Weapon*> droppedWeapons;
    std::vector<GrenadePickup*> droppedGrenades;
    std::vector<GrenadePickup*> grenadePickups;  // owned
    std::vector<Weapon*> weapons;                // owned
    std::vector<ScrapPiece*> scrap;              // owned
    std::vector<SpawnPoint*> spawnPoints;        // owned
    std::list<ModelObject*> modelObjects;
    std::vector<Tree*> trees;             // owned
    std::vector<Quad*> waters;            // owned
    std::vector<DensityQuad*> grasses;    // owned
    std::vector<DensityQuad*> treeAreas;  // owned
    std::vector<Weapon*> flags;
    std::vector<GenericObject*> controlPoints;
    std::vector<ScrapPiece*> looseScrap;
    std::vector<ScrapPiece*> vehicleDebris;  // owned
    std::vector<ScrapPiece*> genericDebris;  // owned
    ProjectileManager projectiles;
    DialogueQueue dialogue;
    PhysicsSystem physics;
    ParticleManager particles;
    Terrain terrain;
    AIManager ai;
    unsigned char dirty[5] = {0, 0, 0, 0, 0};  // soldiers, grenade pickups, weapons, generic, vehicles
    VisibilityUpdater* visibility = nullptr;
    SceneRenderer* renderer;
    TeamStats* teamStats = nullptr;  // Slayer games only
    int* killCount = nullptr;        // Missions games only
    float timeOfDay = 0.3f;
    // What the last LoadLevel could not read: missing sections, short sections, refused rows.
    std::vector<std::string> loadProblems;

private:
    Vec3 ClearSpotFor(const Soldier& placed, Vec3 wanted);
    void DestroyAllTrees();
    // ForgetBones for the root of a model.
    void ForgetPooledBones(Model* model);
    // Soldiers standing on something about to be freed stand on nothing instead.
    void DropSoldiersOff(const void* carrier);
    // Every removal path hands the object's bones here before the free: every render pool lets go
    // of them at once (the frame's rebuild requests may already have been handed out), so that
    // none draws them on the next frame.
    void ForgetBones(Bone* root);
    // No list but the owning one and no soldier keeps the piece.
    void ForgetScrap(const ScrapPiece* piece);
    void Traced(UpdateStep step, float dt, const void* object);
    WorldUpdateObserver* updateObserver = nullptr;
};

// The soldier the player controls, or null.
Soldier* GetPlayerSoldier();
void SetPlayerSoldier(Soldier* soldier);
