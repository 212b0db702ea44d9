#pragma once

#include <string>
#include <vector>

namespace engine {

// Background music and sound effects. Nothing is heard: every call is recorded in order and the state reads
// back, so tests can check which track plays, at what volume, and which effects were played. Main thread only.
class Audio {
 public:
  static Audio& shared();

  void playMusic(const std::string& file, bool loop);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  // Clamped to [0, 1].
  void setMusicVolume(float volume);
  float musicVolume() const { return _musicVolume; }
  // Empty after stopMusic.
  const std::string& currentMusic() const { return _music; }
  bool isMusicPlaying() const { return _musicPlaying; }

  // Returns the new effect's id (from 1).
  unsigned playEffect(const std::string& file, bool loop = false);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float effectsVolume() const { return _effectsVolume; }
  bool effectsPaused() const { return _effectsPaused; }

  // "playEffect CCBPublish/Sound/click.mp3 loop=0", "setMusicVolume 0", ...
  const std::vector<std::string>& calls() const { return _calls; }
  void clearCalls() { _calls.clear(); }

 private:
  Audio() = default;
  void record(std::string call) { _calls.push_back(std::move(call)); }

  std::string _music;
  bool _musicPlaying = false;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  bool _effectsPaused = false;
  unsigned _nextEffect = 1;
  std::vector<std::string> _calls;
};

}  // namespace engine
