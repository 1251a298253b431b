#include "platform/os/FileLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using TestSupport::TempFolder;

namespace
{

// Another program's hold on a folder's lock, taken as `flock -x FOLDER` takes it.
class ForeignHold
{
  public:
    explicit ForeignHold(const std::string& folder) : m_descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        if (m_descriptor >= 0 && flock(m_descriptor, LOCK_EX) != 0)
            Release();
    }
    ~ForeignHold()
    {
        Release();
    }
    ForeignHold(const ForeignHold&) = delete;
    ForeignHold& operator=(const ForeignHold&) = delete;

    bool Held() const
    {
        return m_descriptor >= 0;
    }
    void Release()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
        m_descriptor = -1;
    }

  private:
    int m_descriptor;
};

} // namespace

// The folder's lock is waited for up to the limit and no longer, however long another program holds it; one that is
// held keeps every other open of the folder out until it is given up.
TEST(FolderLockTest, TheWaitEndsAtTheLimit)
{
    TempFolder folder;
    const std::string name = folder / "name";
    {
        ForeignHold other(folder.Path());
        ASSERT_TRUE(other.Held());
        const auto start = std::chrono::steady_clock::now();
        Platform::FolderLock turn(name, std::chrono::milliseconds(500));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(turn.Held());
        EXPECT_TRUE(turn.WaitRanOut());
        EXPECT_GE(waited, std::chrono::milliseconds(500)) << "it waited the limit out";
        // Its last pause ends at the limit; the margin is for a machine too busy to wake it on time.
        EXPECT_LT(waited, std::chrono::milliseconds(2500)) << "and no longer";
    }
    {
        Platform::FolderLock turn(name, std::chrono::milliseconds(200));
        EXPECT_TRUE(turn.Held());
        EXPECT_FALSE(turn.WaitRanOut());
        Platform::FolderLock second(name, std::chrono::milliseconds(50));
        EXPECT_FALSE(second.Held()) << "one holder at a time";
        EXPECT_TRUE(second.WaitRanOut());
    }
    Platform::FolderLock again(name, std::chrono::milliseconds(50));
    EXPECT_TRUE(again.Held()) << "given up when its holder ends";

    // A folder that cannot be opened is not waited for: nothing is held and the caller goes on alone.
    Platform::FolderLock missing(folder / "missing/name", std::chrono::seconds(10));
    EXPECT_FALSE(missing.Held());
    EXPECT_FALSE(missing.WaitRanOut());
}

// A holder that lets go within the limit hands the lock on: the waiter takes it then and does not give up.
TEST(FolderLockTest, TheLockIsTakenWhenItsHolderLetsGoDuringTheWait)
{
    TempFolder folder;
    ForeignHold other(folder.Path());
    ASSERT_TRUE(other.Held());
    std::thread holder([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.Release();
    });
    Platform::FolderLock turn(folder / "name", std::chrono::seconds(60));
    holder.join();
    EXPECT_TRUE(turn.Held());
    EXPECT_FALSE(turn.WaitRanOut());
}
