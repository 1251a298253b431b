#pragma once

// The sample game's packs as the build assembles them (the effects' resources are drawn by the content generator
// and packed with data/zr0), mounted the way the game mounts them.
#include "resources/DataSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace EffectTest
{

/// Mounts the built "zr0.pak" with the sample's password; a test failure when it cannot be.
inline void MountSampleContent()
{
    std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
    std::string password;
    ASSERT_TRUE(std::getline(in, password)) << "the sample's pack password";
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    const std::string pack = std::string(BRINDLEMOOR_GAME_DIR) + "/zr0.pak";
    ASSERT_TRUE(DataSource::Instance()->MountPack(pack.c_str(), password.c_str())) << pack;
}

} // namespace EffectTest
