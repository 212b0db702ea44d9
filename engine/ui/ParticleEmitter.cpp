/*
 * Creates autoreleased emitter nodes and records the property list path they are given; a path
 * that does not exist is still stored, with a warning in the log.
 */
#include "engine/ui/ParticleEmitter.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"

namespace engine {

ParticleEmitter* ParticleEmitter::create() { return makeAutoreleased<ParticleEmitter>(); }

ParticleEmitter* ParticleEmitter::create(const std::string& plist) {
  ParticleEmitter* emitter = create();
  emitter->setFile(plist);
  return emitter;
}

void ParticleEmitter::setFile(const std::string& plist) {
  _file = plist;
  if (!Files::shared().exists(plist)) Log::logf(LogLevel::Warn, "engine", "particles: %s not found", plist.c_str());
}

}  // namespace engine
