// Every test of this executable sees a temporary user folder, so nothing lands in the real one.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class UserFolderEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        m_folder = std::make_unique<TestSupport::TempFolder>();
        m_appData = std::make_unique<TestSupport::ScopedEnv>("APPDATA", m_folder->Path());
    }
    void TearDown() override
    {
        m_appData.reset();
        m_folder.reset();
    }

  private:
    std::unique_ptr<TestSupport::TempFolder> m_folder;
    std::unique_ptr<TestSupport::ScopedEnv> m_appData;
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new UserFolderEnvironment());
} // namespace
