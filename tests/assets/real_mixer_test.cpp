/*
 * Checks sounds and music loaded from an archive through the real SDL_mixer on the dummy driver.
 * The fixture writes a three-member archive, makes lookups use it, then opens audio. Each test
 * registers an asset by its archive name and checks the mixer's own volume and play state.
 */
#include <gtest/gtest.h>

#include "mus.h"
#include "music_ctl.h"
#include "support.h"

namespace {

// SDL_mixer itself on the dummy audio driver.
struct RealMixer : test::RealAudio {
    test::Archive archive{{{"a/r_click.wav", test::wav_bytes(50)},
                           {"a/r_track.wav", test::wav_bytes(400)},
                           {"a/r_noise.ogg", "OggS but nothing after it"}}};

    void SetUp() override {
        archive.write(dir.file("q.dat"));
        archive.use(dir.file("q.dat"));
        RealAudio::SetUp();
    }
};

TEST_F(RealMixer, SoundLoadsFromTheArchiveAndPlays) {
    Snd* s = Snd::snd_register(".a/r_click.wav", 1.0f);
    ASSERT_TRUE(s->load());
    ASSERT_TRUE(Snd::ok(s));
    Snd::set_master_volume(0.8f);
    s->play_once();
    // The master 0.8 times the sound's 1.0, of the mixer's maximum 128, is 102.4, read back as
    // 102.
    EXPECT_EQ(Mix_VolumeChunk(s->chunk(), -1), 102);
    Snd::set_master_volume(1.0f);
}

TEST_F(RealMixer, UndecodableMusicStaysUnloaded) {
    Mus* m = Mus::mus_register(".a/r_noise.ogg", 1.0f, 1000);
    MusicCtl ctl;
    ctl.play(m, 1, 0, 0);
    EXPECT_FALSE(Mus::ok(m));
    ctl.tick(0, 0);
    EXPECT_TRUE(ctl.queue().empty());
}

TEST_F(RealMixer, MusicStreamsFromItsBufferUntilFreed) {
    Mus* m = Mus::mus_register(".a/r_track.wav", 0.5f, 400);
    MusicCtl ctl;
    ctl.play(m, 1, 0, 0);
    if (!Mus::ok(m)) GTEST_SKIP() << "this SDL_mixer does not stream WAV music";
    // A volume of 0.5 of 128 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    SDL_Delay(50);  // the mixer thread reads the buffer meanwhile
    // Music stops before unload frees the buffer it streams from.
    ctl.fade_out(0);
    m->unload();
    EXPECT_FALSE(Mus::ok(m));
}

}  // namespace
