#pragma once
// What the shell's code (the level controller every mini-game derives from, the interface) looks
// up by name in every scene a level controller plays: what the Interface template and the level
// controller's object give it. Rename one of these in content/templates, change it here too.
//
// The speech cloud and the customer are in some scenes and made from a kit in others, so each
// mini-game's contract adds their needs where it has them:
//
//   addSpeechCloud(contract);                                   // a SpeechCloud in the scene
//   addCustomerFaces(contract.inKit<SpawnKit_3>("character"));  // the customers the kit makes
//
// The clips they play differ with what the level asks of them (KillCloud or DestroyCloud, the
// customer's flags), so each contract names those itself, while its needs are on the scene.
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract kitContract();

// The speech cloud the level controller blows away (KillCloud, DestroyCloud): the object tagged
// "Cloud" and its halves "Cloud1" and "Cloud2" with their Animations, looked for where CONTRACT's
// needs now are (the scene, or a template's copies after in() or inKit()).
SceneContract& addSpeechCloud(SceneContract& contract);
// The faces the customer's Character switches between, looked for where CONTRACT's needs now are.
SceneContract& addCustomerFaces(SceneContract& contract);

} // namespace sq
