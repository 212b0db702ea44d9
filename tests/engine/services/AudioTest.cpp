/*
 * Makes calls on the shared Audio object and checks them through its list of call texts and its
 * music state; no sound output is examined.
 */
#include "engine/services/Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Calls = std::vector<std::string>;

TEST(Audio, RecordsEveryCallInOrder) {
  Audio& a = Audio::shared();
  a.playMusic("CCBPublish/Sound/login.mp3", true);
  // Effect ids count up from 1 here, and the music call before them takes none.
  EXPECT_EQ(a.playEffect("CCBPublish/Sound/click.mp3"), 1u);
  EXPECT_EQ(a.playEffect("CCBPublish/Sound/win.mp3", true), 2u);
  a.setMusicVolume(0);
  a.setEffectsVolume(0.5f);
  a.pauseAllEffects();
  a.resumeAllEffects();
  a.stopAllEffects();
  a.pauseMusic();
  a.resumeMusic();
  a.stopMusic();
  // Flags are written as 1 or 0 and volumes in their shortest form, so 0.5f appears as 0.5.
  EXPECT_EQ(a.calls(),
            (Calls{"playMusic CCBPublish/Sound/login.mp3 loop=1", "playEffect CCBPublish/Sound/click.mp3 loop=0",
                   "playEffect CCBPublish/Sound/win.mp3 loop=1", "setMusicVolume 0", "setEffectsVolume 0.5",
                   "pauseAllEffects", "resumeAllEffects", "stopAllEffects", "pauseMusic", "resumeMusic", "stopMusic"}));
}

TEST(Audio, MusicStateReadsBack) {
  Audio& a = Audio::shared();
  EXPECT_FALSE(a.isMusicPlaying());
  a.playMusic("bgm.mp3", true);
  a.setMusicVolume(0);
  EXPECT_TRUE(a.isMusicPlaying()) << "silent, still playing";
  EXPECT_EQ(a.currentMusic(), "bgm.mp3");
  a.pauseMusic();
  // Paused music counts as not playing, although volume 0 does not.
  EXPECT_FALSE(a.isMusicPlaying());
  a.resumeMusic();
  EXPECT_TRUE(a.isMusicPlaying());
  // Volumes above 1 are cut to 1.
  a.setMusicVolume(3);
  EXPECT_FLOAT_EQ(a.musicVolume(), 1);
  a.stopMusic();
  EXPECT_EQ(a.currentMusic(), "");
  // Stopping forgets the track, so there is nothing left to resume.
  a.resumeMusic();
  EXPECT_FALSE(a.isMusicPlaying());
}
