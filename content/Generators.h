/*
 * Lists the entry points that produce the game's assets, one for each family, all writing through
 * the same Output. They return nothing, so a caller learns of trouble only by asking that Output
 * for its failures afterwards.
 */
#pragma once

namespace content {

// A forward declaration is enough, as Output is only passed by reference.
class Output;

// Each writes one family of assets; failures are recorded in the output.
void GenerateFonts(Output& output);
void GenerateBattleMusic(Output& output);
void GenerateTitleMusic(Output& output);
void GenerateVoices(Output& output);
void GenerateEffectSounds(Output& output);
void GenerateInterfacePictures(Output& output);
void GenerateEffectTextures(Output& output);
void GenerateWorldTextures(Output& output);
void GenerateTerrainTextures(Output& output);
void GenerateSoldiers(Output& output);
void GenerateWeapons(Output& output);
void GenerateProjectiles(Output& output);
void GenerateVehicles(Output& output);
void GenerateTrees(Output& output);
void GenerateSky(Output& output);
void GenerateTerrain(Output& output);
void GenerateMiscModels(Output& output);
void GenerateAnimations(Output& output);

}  // namespace content
