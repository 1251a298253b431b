/*
 * Runs SoundFileTask jobs on the loader and checks which kind of sound each one produces. The
 * fixture mounts a temporary folder as the data source and installs a device that decodes only
 * bytes starting with "OggS", so good.ogg decodes and bad.ogg does not. Each task reads one file,
 * is given a request, and is submitted. The test waits for the loader to go idle and pumps Update.
 * It then reads success and the sound from the request, or from the task when there is no
 * SoundRequest.
 */
#include "devices/SoundFileTask.h"
#include "devices/CDummySoundDevice.h"
#include "devices/CSound.h"
#include "resources/CFileObject.h"
#include "resources/DataSource.h"
#include "resources/Loader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace Resources;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// Makes a sound of any bytes that start with "OggS".
class DecodingDevice : public CDummySoundDevice
{
  public:
    SoundPtr LoadEffect(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Effect);
    }
    SoundPtr LoadMusic(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Music);
    }
    SoundPtr LoadStream(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Stream);
    }

  private:
    static SoundPtr Make(const void* memory, uint32_t size, int32_t kind)
    {
        // Inputs under four bytes are refused before the compare, so memcmp never reads past them.
        if (size < 4 || std::memcmp(memory, "OggS", 4) != 0)
            return nullptr;
        return SoundPtr(new CSound(kind));
    }
};

class SoundFileTaskTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Drops any earlier instance so the mount starts from nothing.
        DataSource::DestroyInstance();
        DataSource::Instance()->Mount(m_folder.Path());
        CSoundDevice::SetActiveDevice(new DecodingDevice());
        WriteFile(m_folder / "good.ogg", "OggS and more");
        WriteFile(m_folder / "bad.ogg", "RIFF....");
    }
    void TearDown() override
    {
        // The loader is destroyed first, before the device and the data source that its tasks use
        // are removed.
        Loader::DestroyInstance();
        CSoundDevice::SetActiveDevice(nullptr);
        DataSource::DestroyInstance();
    }

    TempFolder m_folder;
};

TEST_F(SoundFileTaskTest, MakesTheRequestedKindOfSoundOnTheSoundWorker)
{
    // Kind 7 and a plain Request fail even on a file that decodes. A task with no request still
    // succeeds but yields no sound.
    const struct
    {
        const char* what;
        const char* file;
        RequestPtr request;
        bool succeeds;
        int soundKind; // -1: no sound
    } cases[] = {
        {"effect", "good.ogg", new SoundRequest(SoundEffect), true, CSound::Effect},
        {"music", "good.ogg", new SoundRequest(SoundMusic), true, CSound::Music},
        {"stream", "good.ogg", new SoundRequest(SoundStream), true, CSound::Stream},
        {"undecodable", "bad.ogg", new SoundRequest(SoundEffect), false, -1},
        {"unknown kind", "good.ogg", new SoundRequest(7), false, -1},
        {"plain request", "good.ogg", new Request(), false, -1},
        {"missing file", "none.ogg", new SoundRequest(SoundEffect), false, -1},
        {"no request", "good.ogg", nullptr, true, -1},
    };
    std::vector<boost::intrusive_ptr<SoundFileTask>> tasks;
    Loader* loader = Loader::Instance();
    for (const auto& c : cases)
    {
        tasks.emplace_back(new SoundFileTask(new CDataFileObject(c.file)));
        EXPECT_EQ(Task::Sound, tasks.back()->GetKind());
        tasks.back()->SetRequest(c.request);
        loader->Submit(tasks.back(), true);
    }
    // Polls for at most about 20000 ms while the loader is busy.
    for (int i = 0; i < 20000 && loader->IsBusy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (size_t i = 0; i < std::size(cases); ++i)
        loader->Update();

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tasks[i]->IsFinished());
        EXPECT_EQ(c.succeeds, tasks[i]->Succeeded());
        if (c.request)
        {
            EXPECT_TRUE(c.request->IsDone());
            EXPECT_EQ(c.succeeds, c.request->Result());
        }
        auto* soundRequest = dynamic_cast<SoundRequest*>(c.request.get());
        // A SoundRequest carries the sound; otherwise the task's own sound is read, which is empty
        // in every such case here.
        const SoundPtr sound = soundRequest ? soundRequest->GetSound() : tasks[i]->GetSound();
        EXPECT_EQ(c.soundKind, sound ? sound->GetKind() : -1);
    }
}

} // namespace
