// A played clip really reaches the output: SDL's disk driver writes the mixed samples to a file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/audio/Register.h"
#include "engine/core/Paths.h"
#include "engine/scene/World.h"
#include "tests/audio/SoundFiles.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

// The peak sample of the raw 16-bit output from byte `from` on.
int Peak(const std::vector<char>& bytes, std::size_t from) {
    // Kept as an int because the size of the lowest 16-bit sample, 32768, does not fit in 16 bits.
    int peak = 0;
    // Takes two bytes per sample. A single byte left at the end is ignored, and a start beyond the
    // end gives 0.
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        std::int16_t s = 0;
        // Copies the bytes because a char buffer need not be aligned for 16-bit reads.
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

TEST(DiskDriver, PlayedClipProducesSamples) {
    test::TempDir dir;
    const std::string previousAssets = paths::AssetDir();
    std::filesystem::create_directories(dir.File("sounds"));
    paths::SetAssetDir(dir.path());
    test::WriteToneWav(dir.File("sounds/disk_tone.wav"), 0.5f, 440.0f, 0.5f);

    const std::string output = dir.File("out.raw");
    // SDL reads these variables when it opens the audio device. One left open by an earlier test
    // would keep its old driver, so it is closed first and InstallAudio opens it again.
    audio::CloseDevice();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        World world;
        InstallAudio(world, EngineOptions{});
        // Stops here if another driver was chosen, since the output file would then mean nothing.
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        SDL_Delay(100);  // silence first, to see the tone arrive after it
        auto* source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        source->clip = audio::LoadClip("disk_tone");
        ASSERT_NE(source->clip, nullptr);
        // The size at this moment splits the file: what lies before it was written before Play and
        // must be almost silent.
        const std::uintmax_t before = std::filesystem::file_size(output);
        source->Play();
        // The driver works in real time, so each frame of 0.02 s is matched by a real wait. The
        // 0.4 s in all stay within the 0.5 s tone.
        for (int i = 0; i < 20; ++i) {
            SDL_Delay(20);
            world.Frame(0.02f);
        }
        // Closing the device ends the writing, so the file is complete when it is read.
        audio::CloseDevice();
        std::ifstream in(output, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), before);
        EXPECT_LT(Peak(std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(before)), 0), 100) << "noise before the play";
        // Half of full scale is about 16384, so 8000 leaves a wide margin while still being far
        // above noise.
        EXPECT_GT(Peak(bytes, std::size_t(before)), 8000) << "the tone (half of full scale) never reached the output";
    }
    // The environment belongs to the whole process, so later tests get the dummy driver again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    paths::SetAssetDir(previousAssets);
}

}  // namespace
}  // namespace gf
