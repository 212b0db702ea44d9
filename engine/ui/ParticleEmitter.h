#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// Where emitted particles live; values as the game passes them.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// A particle system node described by a property list. Nothing is emitted; the file, the position type
// and whether it is active are kept.
class ParticleEmitter : public Node {
 public:
  static ParticleEmitter* create();
  // Always a node; a missing file is logged.
  static ParticleEmitter* create(const std::string& plist);
  // A missing file is logged; the node stays.
  void setFile(const std::string& plist);
  const std::string& file() const { return _file; }
  void setPositionType(ParticlePositionType t) { _positionType = t; }
  ParticlePositionType positionType() const { return _positionType; }
  void stop() { _active = false; }
  void reset() { _active = true; }
  bool isActive() const { return _active; }

 private:
  std::string _file;
  ParticlePositionType _positionType = ParticlePositionType::Free;
  bool _active = true;
};

}  // namespace engine
