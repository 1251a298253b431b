/*
 * Supplies the game's version string through a singleton whose concrete reporter returns the fixed
 * version constant.
 */
#include "app/CGameApplicationVersion.h"

#include "app/EngineMain.h"

namespace
{
class GameVersionReporter : public SingletonBack<CGameApplicationVersion>
{
  public:
    const char* GetVersion() const override
    {
        return kGameVersion;
    }
};
} // namespace

CGameApplicationVersion* CGameApplicationVersion::Instance()
{
    return SingletonFront<CGameApplicationVersion, GameVersionReporter>::Instance();
}
