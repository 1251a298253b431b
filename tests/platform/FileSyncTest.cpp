/*
 * Checks that Platform::SyncFolder succeeds on an existing folder and returns false for a regular
 * file, a missing path, an empty string and a null pointer.
 */
#include "platform/os/FileSync.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

TEST(FileSyncTest, FoldersSyncAndAnythingElseIsRefused)
{
    TestSupport::TempFolder folder;
    ASSERT_TRUE(TestSupport::WriteFile(folder / "file.xml", "<a/>"));
    EXPECT_TRUE(Platform::SyncFolder(folder.Path().c_str()));
    EXPECT_FALSE(Platform::SyncFolder((folder / "file.xml").c_str()));
    EXPECT_FALSE(Platform::SyncFolder((folder / "missing").c_str()));
    EXPECT_FALSE(Platform::SyncFolder(""));
    EXPECT_FALSE(Platform::SyncFolder(nullptr));
}
