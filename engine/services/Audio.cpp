/*
 * Keeps a small model of a music player and an effects player, plus a text log of the calls that
 * change them. Pausing leaves the track name in place and stopping clears it, which is how
 * resumeMusic() knows whether there is anything to resume.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// NaN becomes silence; 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

std::string volumeText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

Audio& Audio::shared() {
  static Audio* audio = new Audio();  // kept until exit: workers may still read it while statics go
  return *audio;
}

void Audio::playMusic(const std::string& file, bool loop) {
  record("playMusic " + file + " loop=" + (loop ? "1" : "0"));
  _music = file;
  // An empty name counts as no track, so nothing is playing.
  _musicPlaying = !file.empty();
}

void Audio::stopMusic() {
  record("stopMusic");
  _music.clear();
  _musicPlaying = false;
}

void Audio::pauseMusic() {
  record("pauseMusic");
  _musicPlaying = false;
}

void Audio::resumeMusic() {
  record("resumeMusic");
  _musicPlaying = !_music.empty();
}

void Audio::setMusicVolume(float volume) {
  // Clamped before it is recorded, so a request for 1.5 is logged as "setMusicVolume 1".
  _musicVolume = clampVolume(volume);
  record("setMusicVolume " + volumeText(_musicVolume));
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
  record("playEffect " + file + " loop=" + (loop ? "1" : "0"));
  return _nextEffect++;
}

void Audio::pauseAllEffects() {
  record("pauseAllEffects");
  _effectsPaused = true;
}

void Audio::resumeAllEffects() {
  record("resumeAllEffects");
  _effectsPaused = false;
}

void Audio::stopAllEffects() {
  record("stopAllEffects");
  // Stopping also lifts a pause, so effects played later don't start out paused.
  _effectsPaused = false;
}

void Audio::setEffectsVolume(float volume) {
  _effectsVolume = clampVolume(volume);
  record("setEffectsVolume " + volumeText(_effectsVolume));
}

}  // namespace engine
