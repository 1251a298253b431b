/*
 * Gives the game flow a loader that adds every hint prototype document it reads to the prototype
 * storage.
 */
#include "game/hints/GameHintsFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/hints/CHintProtoStorage.h"

namespace GameHints
{
namespace
{
void LoadHintPrototypes(const TiXmlElement* root)
{
    CHintProtoStorage::Instance()->LoadPrototypes(root, false);
}
} // namespace

void InstallFlowHooks()
{
    Game::AccessFlowHooks().documents.loadHintPrototypes = &LoadHintPrototypes;
}
} // namespace GameHints
