/*
 * Exercises CSDLMixerDevice against the real SDL_mixer library, or a library lacking a function,
 * with sound data built in memory. SquareWave writes a PCM WAV and VorbisTone encodes an Ogg
 * Vorbis tone through libvorbis with a chosen header rate; the tests corrupt these bytes and check
 * that each load is refused with exactly one logged reason. SDL's dummy audio driver serves most
 * tests, while the playback test uses the disk driver and reads the written samples back with
 * SizeOf and Loudest. Each device is made active for the test and the active device is cleared at
 * the end.
 */
#include "devices/CDummySoundDevice.h"
#include "devices/CSDLMixerDevice.h"
#include "devices/SDLMixerApi.h"
#include "devices/SoundDeviceFactory.h"
#include "devices/SoundSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace
{

// The path is built from the running executable: the parent of its directory, then the library
// under tests/; reading /proc/self/exe ties this to Linux.
std::string StandInLibrary()
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "tests" / "libsdl_mixer_standin.so").string();
}

// Sets the mixer library name for the guard's lifetime and resets it in the destructor, so the
// name does not outlast the test even when an assertion returns early.
struct LibraryName
{
    explicit LibraryName(const std::string& name)
    {
        SetSDLMixerLibraryName(name);
    }
    ~LibraryName()
    {
        SetSDLMixerLibraryName("");
    }
};

TEST(SDLMixerLoading, ALibraryMissingOneFunctionLeavesTheDummyDevice)
{
    const std::string path = StandInLibrary();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    TestSupport::LogCapture log;
    LibraryName name(path);

    // StartSoundDevice still succeeds: the mixer device fails to initialize and the dummy device
    // takes its place, as the logs below trace stage by stage.
    ASSERT_TRUE(StartSoundDevice(nullptr));
    EXPECT_NE(dynamic_cast<CDummySoundDevice*>(CSoundDevice::GetActiveDevice()), nullptr);
    EXPECT_EQ(log.Texts("core.sound.sdlmixer.api"), std::vector<std::string>{"Failed to load Mix_SetPosition"});
    EXPECT_EQ(log.Texts("core.sound.sdlmixer"), std::vector<std::string>{"Failed to load SDL_mixer API"});
    EXPECT_EQ(log.Texts("core.sound.device"), std::vector<std::string>{"Device failed to initialize"});
    EXPECT_EQ(log.Texts("engine.application.sdl"),
              (std::vector<std::string>{"Failed to initialize sound device. Reverting to dummy...",
                                        "Sound subsystem initialized"}));
    // The failed device was shut down without calling into the incomplete table, which is gone now.
    EXPECT_EQ(GetSDLMixerApi().module, nullptr);
    // The dummy device rejects the play with -1.
    EXPECT_EQ(CSoundDevice::GetActiveDevice()->PlayEffect(0x05000000), -1);
    // Stopping leaves no active device at all.
    StopSoundDevice();
    EXPECT_EQ(CSoundDevice::GetActiveDevice(), nullptr);
}

TEST(SDLMixerLoading, AMissingLibraryIsReported)
{
    TestSupport::LogCapture log;
    // A library name that cannot be found: Initialize fails at the loading step, and Shutdown must
    // still be callable afterwards.
    LibraryName name("libbrindlemoor-no-such-mixer.so.0");
    CSDLMixerDevice device;
    EXPECT_FALSE(device.Initialize());
    EXPECT_EQ(log.Texts("core.sound.sdlmixer.api"), std::vector<std::string>{"Failed to load SDL_mixer library"});
    device.Shutdown();
}

// A mono 16-bit WAV file holding a square wave.
std::string SquareWave(int rate, int frames)
{
    // A 44-byte header, then two bytes per frame; for 22050 Hz and 441 frames that is 44 + 882 =
    // 926 bytes.
    std::string wav(44 + frames * 2, '\0');
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes.
    put32(4, static_cast<uint32_t>(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    // fmt chunk of 16 bytes: PCM tag 1, one channel, the rate, byte rate rate · 2, block align 2,
    // 16 bits; the data size is frames · 2.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, static_cast<uint32_t>(frames * 2));
    for (int i = 0; i < frames; ++i)
        put16(44 + i * 2, static_cast<uint16_t>((i / 25) % 2 ? 12000 : -12000));
    return wav;
}

// A mono Ogg Vorbis file of a tenth of a second of tone whose header claims `rate` (the page checksum made to agree).
std::string VorbisTone(uint32_t rate)
{
    std::string ogg;
    vorbis_info info;
    vorbis_info_init(&info);
    // The audio is always encoded at 22050 Hz, whatever rate the header later claims; an encoder
    // failure returns the string still empty, which callers assert against.
    if (vorbis_encode_init_vbr(&info, 1, 22050, 0.1f) != 0)
        return ogg;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    auto write = [&] {
        ogg.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        ogg.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    // Header packets are flushed onto their own pages; only the first page holds the
    // identification header, so only it is patched, and its CRC is recomputed so Ogg readers
    // accept the page.
    for (bool first = true; ogg_stream_flush(&stream, &page) != 0; first = false)
    {
        if (first)
        {
            std::memcpy(page.body + 12, &rate, 4); // after the packet type, "vorbis", version and channels
            ogg_page_checksum_set(&page);
        }
        write();
    }
    // 2205 frames is 0.1 s at 22050 Hz.
    const int frames = 2205;
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        buffer[0][i] = (i / 25) % 2 ? 0.3f : -0.3f;
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the stream so the encoder gives out its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            ogg_stream_packetin(&stream, &packet);
    }
    // Whatever audio packets remain go out as final pages.
    while (ogg_stream_flush(&stream, &page) != 0)
        write();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ogg;
}

// The loudest 16-bit sample in bytes [from, to) of the output file.
int Loudest(const std::string& output, size_t from, size_t to)
{
    int loudest = 0;
    // Starts at an even offset and stops at both `to` and the string's end, so a range past the
    // file reads only what exists.
    for (size_t at = from & ~size_t(1); at + 1 < to && at + 1 < output.size(); at += 2)
    {
        int16_t sample;
        std::memcpy(&sample, &output[at], 2);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

size_t SizeOf(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // 0 when the file cannot be read, such as before the disk driver has created it.
    return error ? 0 : static_cast<size_t>(size);
}

void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(SDLMixerLoading, PlayingThroughTheRealLibraryWritesSoundAndStoppingSilencesIt)
{
    TestSupport::TempFolder folder;
    const std::string output = folder / "out.raw";
    // The disk driver writes the mixed output to the file with a 10 ms delay between writes, so
    // the file's growth and contents show what played.
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    TestSupport::ScopedEnv file("SDL_DISKAUDIOFILE", output);
    TestSupport::ScopedEnv delay("SDL_DISKAUDIODELAY", "10");

    SoundSettings settings;
    settings.sectionPresent = true;
    settings.sampleRate = 22050u;
    settings.masterChannels = 1u;
    settings.buffer = 512u;
    auto* device = new CSDLMixerDevice();
    device->SetSettings(&settings);
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(device));
    {
        const std::string wav = SquareWave(22050, 22050);
        SoundPtr effect = device->LoadEffect(wav.data(), static_cast<uint32_t>(wav.size()));
        ASSERT_TRUE(effect);
        // Give the output file time to start before sampling its size.
        Wait(100);
        const size_t before = SizeOf(output);
        SoundPlayParams params;
        InitSoundPlayParams(&params);
        // Loops 0, so the one-second wave cannot end during the checks.
        params.loops = 0;
        const int32_t handle = device->StartEffect(effect, params);
        ASSERT_NE(handle, -1);
        Wait(300);
        EXPECT_TRUE(device->IsPlaying(handle));
        const size_t playing = SizeOf(output);
        // Skipping 4096 bytes past the size before playing leaves out output mixed before the
        // effect began; the wave's 12000 peaks clear the 5000 threshold.
        EXPECT_GT(Loudest(TestSupport::ReadFile(output), before + 4096, playing), 5000);

        device->Stop(handle);
        // The stopped channel plays a short silence first and the slot is freed only on an Update
        // after it ends, so poll up to ten 20 ms ticks.
        for (int i = 0; i < 10 && device->IsLiveHandle(handle); ++i)
        {
            Wait(20);
            device->Update(0.02f);
        }
        EXPECT_FALSE(device->IsLiveHandle(handle));
        Wait(100);
        const size_t stopped = SizeOf(output);
        Wait(300);
        const size_t later = SizeOf(output);
        // The output keeps growing by more than 4096 bytes after the stop, and every sample in it
        // is zero.
        EXPECT_GT(later, stopped + 4096);
        EXPECT_EQ(Loudest(TestSupport::ReadFile(output), stopped, later), 0);
        device->ReleaseSound(effect);
    }
    CSoundDevice::SetActiveDevice(nullptr);
    // The mono setting reads back unchanged after shutdown.
    EXPECT_EQ(settings.masterChannels, 1u);
}

TEST(SDLMixerLoading, StreamsPlayFromTheCallersMemoryThroughTheRealLibrary)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(new CSDLMixerDevice()));
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    {
        // The stream plays from this memory, so the string stays in scope until after
        // ReleaseSound.
        const std::string wav = SquareWave(22050, 4410);
        SoundPtr stream = device->LoadStream(wav.data(), static_cast<uint32_t>(wav.size()));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->GetKind(), CSound::Stream);
        SoundPlayParams params;
        InitSoundPlayParams(&params);
        params.loops = 0;
        const int32_t handle = device->StartStream(stream, params);
        ASSERT_NE(handle, -1);
        EXPECT_TRUE(device->IsPlaying(handle));
        device->Pause(handle);
        EXPECT_TRUE(device->IsPaused(handle));
        device->Stop(handle);
        EXPECT_FALSE(device->IsPlaying(handle));
        // Sixteen bytes of text are refused as a stream.
        EXPECT_FALSE(device->LoadStream("not a sound file", 16));
        device->ReleaseSound(stream);
    }
    CSoundDevice::SetActiveDevice(nullptr);
}

// Corrupted WAVE files: the mixer's stream reader frees its buffer twice when the first chunk is not the format,
// allocates whatever the length of a chunk up to the format says, and searches for the data without end when a chunk
// runs past the end or there is none. Both readers overrun SDL's table of conversion steps, and so jump through a
// wild pointer or blow the stack, when the format has no channels or a sample rate far from the output's.
TEST(SDLMixerLoading, AWaveTheMixerCannotReadSafelyIsRefused)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(new CSDLMixerDevice()));
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    const std::string wav = SquareWave(22050, 441);
    // Offsets follow SquareWave's layout: 12 fmt id, 16 fmt size, 22 channels, 24 rate, 36 data
    // id, 40 data size; each call patches a fresh copy of the base WAV.
    auto patched = [&](size_t at, const std::string& bytes) {
        return std::string(wav).replace(at, bytes.size(), bytes);
    };
    // The four bytes of a value in host order, matching SquareWave's writes.
    auto word = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The flag picks the loader, so the stream and effect readers are checked apart; wav.substr(0,
    // 300) keeps the 44-byte header and 256 of the 882 data bytes the chunk claims.
    const struct
    {
        bool stream;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {true, patched(12, "fmt\xa0"), "the WAVE data has no format chunk first"},
        {true, patched(16, word(0xFFFFFFFFu)), "a WAVE chunk runs past the end of the data"},
        {true, wav.substr(0, 12) + "LIST" + word(0x7F000000u), "a WAVE chunk runs past the end of the data"},
        {true, wav.substr(0, 16), "the WAVE data ends before its format chunk"},
        {true, patched(36, "date"), "the WAVE data has no data chunk"},
        {true, wav.substr(0, 36) + "LIST" + word(0xFFu) + wav.substr(36), "a WAVE chunk runs past the end of the data"},
        {false, patched(22, std::string("\0\0", 2)), "the WAVE format has no channels"},
        {true, patched(22, std::string("\0\1", 2)), "the WAVE format has no channels"},
        {false, patched(24, word(1u)), "the WAVE sample rate is too far from the output's"},
        {true, patched(24, word(0u)), "the WAVE sample rate is too far from the output's"},
        {false, patched(24, word(0x7FFFFFFFu)), "the WAVE sample rate is too far from the output's"},
        {true, patched(24, word(0x80000000u)), "the WAVE sample rate is too far from the output's"},
        // The effect reader allocates what the data chunk claims before reading it.
        {false, patched(40, word(0xFFFFFFF0u)), "the WAVE data chunk runs past the end of the data"},
        {false, wav.substr(0, 300), "the WAVE data chunk runs past the end of the data"},
    };
    for (const auto& c : cases)
    {
        // A fresh capture per case, so the log must hold exactly this case's one message.
        TestSupport::LogCapture log;
        const auto size = static_cast<uint32_t>(c.bytes.size());
        EXPECT_FALSE(c.stream ? device->LoadStream(c.bytes.data(), size) : device->LoadEffect(c.bytes.data(), size))
            << c.reason;
        EXPECT_EQ(log.Texts("core.sound.sdlmixer"),
                  std::vector<std::string>{
                      std::string(c.stream ? "Failed to load stream. Error: " : "Failed to load effect. Error: ") +
                      c.reason});
    }
    // Chunks the readers pass over before the format and the usual rates are fine; a stream plays a data chunk cut
    // short.
    const std::string listed = wav.substr(0, 12) + "LIST" + word(4u) + "INFO" + wav.substr(12);
    // These must load: a 4-byte LIST chunk before the format, rates 8000 and 96000, and streams
    // whose data chunk is cut short, by truncation to 300 bytes or by a size far past the end.
    const struct
    {
        bool stream;
        std::string bytes;
    } fine[] = {{false, listed},
                {true, listed},
                {false, patched(24, word(8000u))},
                {true, patched(24, word(96000u))},
                {true, wav.substr(0, 300)},
                {true, patched(40, word(0x7FFFFFF0u))}};
    for (const auto& c : fine)
    {
        const auto size = static_cast<uint32_t>(c.bytes.size());
        SoundPtr sound = c.stream ? device->LoadStream(c.bytes.data(), size) : device->LoadEffect(c.bytes.data(), size);
        EXPECT_TRUE(sound);
        device->ReleaseSound(sound);
    }
    CSoundDevice::SetActiveDevice(nullptr);
}

// The mixer picks a reader by the first bytes, and its other readers take crafted bytes badly: the FLAC reader leaks
// on failure, the MP3 reader makes a stream of any bytes that look like a tag.
TEST(SDLMixerLoading, OnlyWaveAndVorbisFilesReachTheMixer)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(new CSDLMixerDevice()));
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    const std::string tail(200, '\x11');
    // A real Vorbis file, used to build the Ogg cases so they differ from a valid file only at the
    // codec or page.
    const std::string ogg = VorbisTone(22050);
    ASSERT_GT(ogg.size(), 40u);
    // Each row starts with the leading bytes of the format named in `what`; both loaders must
    // refuse each one with the same reason.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"FLAC", "fLaC" + tail},
        {"AIFF", "FORM" + std::string(4, '\x11') + "AIFF" + tail},
        {"VOC", "Creative Voice File\x1a" + tail},
        {"MIDI", "MThd" + tail},
        {"MP3 tag", "ID3\x03" + tail},
        {"MP3 frame", "\xFF\xFB\x90\x44" + tail},
        {"module", "Extended Module: " + tail},
        {"RIFF but no WAVE", "RIFF" + std::string(4, '\x11') + "AVI " + tail},
        {"Ogg but no Vorbis", std::string(ogg).replace(ogg.find("\x01vorbis"), 7, "\x80theora")},
        {"Ogg page header alone", ogg.substr(0, 27)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        const auto size = static_cast<uint32_t>(c.bytes.size());
        EXPECT_FALSE(device->LoadStream(c.bytes.data(), size));
        EXPECT_FALSE(device->LoadEffect(c.bytes.data(), size));
        // The stream load runs first, so its message comes first.
        EXPECT_EQ(log.Texts("core.sound.sdlmixer"),
                  (std::vector<std::string>{"Failed to load stream. Error: not a WAVE or Ogg Vorbis file",
                                            "Failed to load effect. Error: not a WAVE or Ogg Vorbis file"}));
    }
    CSoundDevice::SetActiveDevice(nullptr);
}

// SDL's converter overruns its table of steps for an Ogg Vorbis effect too when the header claims a rate far from
// the output's; streams decode through another path and play.
TEST(SDLMixerLoading, AVorbisEffectWithARateFarFromTheOutputsIsRefused)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(new CSDLMixerDevice()));
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    // Header rates far from the output's are refused for effects.
    for (uint32_t rate : {1u, 0x7FFFFFFFu, 0x80000000u})
    {
        const std::string ogg = VorbisTone(rate);
        ASSERT_FALSE(ogg.empty());
        TestSupport::LogCapture log;
        EXPECT_FALSE(device->LoadEffect(ogg.data(), static_cast<uint32_t>(ogg.size()))) << rate;
        EXPECT_EQ(log.Texts("core.sound.sdlmixer"),
                  std::vector<std::string>{
                      "Failed to load effect. Error: the Vorbis sample rate is too far from the output's"});
    }
    // The audio is 22050 Hz in every case and only the header differs, so acceptance of 8000 rests
    // on the header rate alone.
    for (uint32_t rate : {22050u, 8000u})
    {
        const std::string ogg = VorbisTone(rate);
        SoundPtr effect = device->LoadEffect(ogg.data(), static_cast<uint32_t>(ogg.size()));
        EXPECT_TRUE(effect) << rate;
        device->ReleaseSound(effect);
    }
    // The file refused above as an effect still loads as a stream.
    const std::string far = VorbisTone(1u);
    SoundPtr stream = device->LoadStream(far.data(), static_cast<uint32_t>(far.size()));
    EXPECT_TRUE(stream);
    device->ReleaseSound(stream);
    CSoundDevice::SetActiveDevice(nullptr);
}

} // namespace
