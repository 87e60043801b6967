// Audio sources on the dummy driver: cutting, delays, loops, groups and bad files.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/World.h"
#include "tests/audio/OggFile.h"
#include "tests/audio/SoundFiles.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

// Gives each test its own asset folder, a world with audio installed and a mixer at 0 dB. Tests
// write tones to disk, load them as clips and move time on with Run or world.Frame. Checks look at
// both the source's own state and SDL_mixer's, since the two have to agree.
class Sound : public ::testing::Test {
protected:
    // The old asset folder is saved before the body below changes it, so that the destructor can
    // put it back.
    Sound() : previousAssets(paths::AssetDir()) {
        std::filesystem::create_directories(dir.File("sounds"));
        paths::SetAssetDir(dir.path());
        EngineOptions options;
        options.headless = true;
        InstallAudio(world, options);
        mixer = &AudioMixer::Main();
        // The main mixer is shared by the whole run, so volumes left by an earlier test are set
        // back to 0 dB, which is a gain of 1.
        for (const char* p : {"MasterVol", "MusicVol", "SfxVol"}) mixer->SetFloat(p, 0.0f);
    }
    // The asset folder is global, and this one goes away with the fixture.
    ~Sound() override { paths::SetAssetDir(previousAssets); }

    // Each test's clips get names of their own: clips are cached for the run.
    AudioClip* Tone(const std::string& name, float seconds) {
        // Clip names are relative to the sounds folder and may leave out the extension.
        test::WriteToneWav(dir.File("sounds/" + name + ".wav"), seconds);
        return audio::LoadClip(name);
    }
    // Makes a new object with a source that plays through the named mixer group. The world owns
    // it.
    AudioSource* Source(const char* name, const char* group = "Sfx") {
        auto* s = world.CreateObject(name).AddComponent<AudioSource>();
        s->output = group;
        return s;
    }
    // Steps the world in frames until the given time is covered. The small margin keeps rounding
    // in the sum from adding a frame: 0.2 s is four frames of 0.05 s.
    void Run(float seconds, float frame = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world.Frame(frame);
    }

    test::TempDir dir;
    std::string previousAssets;
    World world;
    AudioMixer* mixer = nullptr;
};

TEST_F(Sound, ANewPlayCutsWhatWasPlaying) {
    AudioClip* longTone = Tone("cut_long", 1.0f);
    AudioClip* shortTone = Tone("cut_short", 0.3f);
    ASSERT_TRUE(longTone && shortTone);
    EXPECT_NEAR(longTone->length(), 1.0f, 1e-3f);
    AudioSource* player = Source("Sfx");
    player->clip = longTone;
    player->Play();
    ASSERT_GE(player->channel(), 0);
    // The chunk on the channel tells which sound SDL_mixer is really playing, whatever the source
    // itself reports.
    EXPECT_EQ(Mix_GetChunk(player->channel()), longTone->chunk());
    Run(0.2f);
    // Changing the clip is not enough to switch sounds; the new one is taken up by Play.
    player->clip = shortTone;
    player->Play();
    EXPECT_TRUE(Mix_Playing(player->channel()));
    EXPECT_EQ(Mix_GetChunk(player->channel()), shortTone->chunk()) << "the long tone still plays";
    Run(0.2f);
    EXPECT_TRUE(player->isPlaying());
    Run(0.2f);  // 0.4 s into a 0.3 s tone; the long one would still run
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(Mix_Playing(player->channel()));

    // Two sources are two players.
    AudioSource* other = Source("Other");
    other->clip = longTone;
    // The player still has the short tone, so this plays it again beside the long one.
    player->Play();
    other->Play();
    EXPECT_NE(other->channel(), player->channel());
    EXPECT_TRUE(Mix_Playing(player->channel()) && Mix_Playing(other->channel()));
}

TEST_F(Sound, DelaysLoopsAndStopFollowTheUnscaledClock) {
    AudioClip* tone = Tone("timing", 0.5f);
    AudioSource* music = Source("Music", "Music");
    music->clip = tone;
    music->PlayDelayed(0.3f);
    EXPECT_TRUE(music->isPlaying()) << "waiting counts as playing";
    // With time scaled to zero, delays and playback must still run on real frame time.
    world.time().timeScale = 0.0f;  // a paused game still hears its music
    Run(0.2f);
    // The delay has 0.1 s left. A waiting source may have no channel yet or a silent one; both are
    // accepted.
    EXPECT_TRUE(music->channel() < 0 || !Mix_Playing(music->channel()));
    // At 0.4 s the delay of 0.3 s is over and the tone has begun.
    Run(0.2f);
    ASSERT_GE(music->channel(), 0);
    EXPECT_TRUE(Mix_Playing(music->channel()));
    // At 0.9 s the tone is over, since delay and length add up to 0.8 s.
    Run(0.5f);
    EXPECT_FALSE(music->isPlaying());

    music->loop = true;
    music->Play();
    // More than three passes of the 0.5 s tone, so it can only still be playing because it loops.
    Run(1.6f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(Mix_Playing(music->channel()));
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Mix_Playing(music->channel()));

    music->PlayDelayed(1.0f);
    music->Stop();
    Run(1.5f);
    // Should the source have no channel, -1 makes Mix_Playing count the busy channels, so zero
    // still means silence.
    EXPECT_FALSE(Mix_Playing(music->channel())) << "a stopped delayed play started anyway";
}

TEST_F(Sound, GroupVolumesAreSetByNameInDecibels) {
    // Long enough to keep playing through the whole test, so the channels stay valid for the
    // volume checks.
    AudioClip* tone = Tone("groups", 5.0f);
    AudioSource* music = Source("Music", "Music");
    AudioSource* sfx = Source("Sfx", "Sfx");
    music->clip = sfx->clip = tone;
    music->Play();
    sfx->Play();
    struct Case {
        float masterDb, musicDb, sourceVolume;
        float musicGain;
    };
    // The decibels of Master and Music add up, become a gain and are multiplied by the source's
    // volume. -6.0206 dB halves, so both together give 0.25. -20 dB is 0.1, times a volume of 0.5
    // is 0.05. +10 dB is about 3.16, times 0.5 is 1.58, capped at 1.
    const Case cases[] = {
        {0, 0, 1, 1.0f},
        {0, -6.0206f, 1, 0.5f},
        {0, -20, 0.5f, 0.05f},
        {-6.0206f, -6.0206f, 1, 0.25f},
        {0, -80, 1, 0.0f},
        {0, -200, 1, 0.0f},  // held at -80: silence
        {0, 10, 0.5f, 1.0f},  // boosted, capped at full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Master " << c.masterDb << " dB, Music " << c.musicDb << " dB, volume " << c.sourceVolume);
        ASSERT_TRUE(mixer->SetFloat("MasterVol", c.masterDb));
        ASSERT_TRUE(mixer->SetFloat("MusicVol", c.musicDb));
        music->SetVolume(c.sourceVolume);
        EXPECT_NEAR(music->effectiveVolume(), c.musicGain, 1e-3f);
        // Passing -1 reads the volume without changing it. The range is 0 to 128, so a gain of
        // 0.05 becomes 6.4 and rounds to 6. No frame runs in between, so the changes must reach
        // the channel at once.
        EXPECT_EQ(Mix_Volume(music->channel(), -1), int(std::lround(c.musicGain * MIX_MAX_VOLUME)));
        EXPECT_NEAR(sfx->effectiveVolume(), AudioMixer::DecibelsToGain(c.masterDb), 1e-3f) << "Sfx follows Master only";
    }
    float db = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVol", db));
    // The stored value stays at the 10 dB that was set; the cap applies to the resulting gain.
    EXPECT_FLOAT_EQ(db, 10.0f);

    // The driver's field writes reach the channels by the next frame.
    mixer->musicVol = -6.0206f;
    music->SetVolume(1.0f);
    // This write did not go through SetFloat, so a frame is run to carry it over. Master is at 0
    // dB from the last case, so the gain is 0.5, or 64 of 128.
    world.Frame(0.01f);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), 64);

    log::Capture capture;
    EXPECT_FALSE(mixer->SetFloat("VoiceVol", 0.0f));
    EXPECT_TRUE(capture.Contains("no exposed parameter 'VoiceVol'", LogLevel::Error));
    // Source volumes are held between 0 and 1.
    music->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    music->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(Sound, SceneFilesPlayOnLoad) {
    // The file has to exist before the scene that names it is loaded.
    Tone("scene_theme", 2.0f);
    const SceneLoadResult loaded = world.AddSceneJson(Json::parse(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "scene_theme", "volume": 4, "loop": true, "output": "Music"}]}]})"), "test-scene");
    ASSERT_TRUE(loaded.ok);
    auto* source = world.FindByPath("Music")->GetComponent<AudioSource>();
    // Neither Play nor a frame was needed: loading the scene started the source. The volume of 4
    // in the file is held at 1, as with SetVolume.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    ASSERT_TRUE(mixer->SetFloat("MusicVol", -6.0206f));
    EXPECT_NEAR(source->effectiveVolume(), 0.5f, 1e-3f);
    world.FindByPath("Music")->SetActive(false);  // disabling stops it
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, OggAndWavClipsLoadByNameOnce) {
    test::WriteToneOgg(dir.File("sounds/file_theme.ogg"), 0.75f);
    std::filesystem::create_directories(dir.File("sounds/ui"));
    test::WriteToneWav(dir.File("sounds/ui/file_click.wav"), 0.1f);
    AudioClip* theme = audio::LoadClip("file_theme");  // no extension: .wav, then .ogg
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(theme->length(), 0.75f, 0.01f);
    // The second load returns the same pointer, so two users of a name share one clip.
    EXPECT_EQ(audio::LoadClip("file_theme"), theme);
    // Names may also contain a subfolder and an extension.
    AudioClip* click = audio::LoadClip("ui/file_click.wav");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->length(), 0.1f, 0.01f);
}

// The clips in sounds/music are streamed: they have music data and no chunk. SDL_mixer has a
// single music stream apart from its channels, so sources that play tunes have to take turns on
// it.
TEST_F(Sound, TunesStreamOnTheOneMusicStreamAtTheirGroupsVolume) {
    std::filesystem::create_directories(dir.File("sounds/music"));
    test::WriteToneWav(dir.File("sounds/music/stream_menu.wav"), 1.5f);
    test::WriteToneWav(dir.File("sounds/music/stream_game.wav"), 3.0f);
    AudioClip* menu = audio::LoadClip("music/stream_menu");
    AudioClip* game = audio::LoadClip("music/stream_game");
    ASSERT_TRUE(menu && game);
    EXPECT_EQ(menu->chunk(), nullptr) << "a tune is not decoded into memory";
    ASSERT_NE(menu->music(), nullptr);
    EXPECT_NEAR(menu->length(), 1.5f, 0.01f);

    AudioSource* player = Source("Music", "Music");
    player->clip = menu;
    player->Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    ASSERT_TRUE(mixer->SetFloat("MusicVol", -6.0206f));
    Run(0.1f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // 1.6 s in all, just past the end of the 1.5 s tune.
    Run(1.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(Mix_PlayingMusic()) << "the tune ran out but its stream plays on";

    // A newer stream replaces the older, whose player no longer touches it.
    player->loop = true;
    player->Play();
    // This source goes to Sfx, which is still at 0 dB, while Music is at half. The stream's volume
    // must therefore rise from 64 to full when the new source takes over.
    AudioSource* other = Source("OtherMusic", "Sfx");
    other->clip = game;
    other->Play();
    // The first player has lost the stream, so its Stop must leave the newer tune alone.
    player->Stop();
    EXPECT_TRUE(Mix_PlayingMusic()) << "stopping the replaced player stopped the newer tune";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    other->Stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Sound, BadFilesAndCallsAreLoggedAndSkipped) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // clip is loaded.
    std::ofstream(dir.File("sounds/bad_noise.wav")) << "not a wave file";
    log::Capture capture;
    EXPECT_EQ(audio::LoadClip("bad_missing"), nullptr);
    EXPECT_EQ(audio::LoadClip("bad_noise"), nullptr);
    // Loaded twice on purpose: the failure is remembered, so the count below finds one decode
    // error and not two.
    EXPECT_EQ(audio::LoadClip("bad_noise"), nullptr);
    EXPECT_TRUE(capture.Contains("no sound file", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("cannot decode", LogLevel::Error));
    int decodeErrors = 0;
    for (const LogLine& l : capture.Lines()) decodeErrors += l.text.find("cannot decode") != std::string::npos;
    EXPECT_EQ(decodeErrors, 1);

    AudioSource* source = Source("Silent");
    // Without a clip, Play logs a warning and the source stays idle.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains("Play without a clip", LogLevel::Warning));
    source->output = "Voices";
    source->clip = Tone("bad_group", 0.5f);
    source->Play();
    // An unknown group is logged as an error and the source falls back to its own volume, here 1.
    EXPECT_NEAR(source->effectiveVolume(), 1.0f, 1e-4f);
    EXPECT_TRUE(capture.Contains("no mixer group 'Voices'", LogLevel::Error));
}

}  // namespace
}  // namespace gf
