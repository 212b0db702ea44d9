/*
 * Makes particle emitters and registers two properties for them: `file` passes its string to the
 * emitter, and `positionType` turns one of three words into an enum value. An emitter starts
 * without a file.
 */
#include "engine/layout/ParticlesBuilder.h"

#include "engine/ui/ParticleEmitter.h"

namespace engine {

ParticlesBuilder::ParticlesBuilder() {
  addPropertyOf<ParticleEmitter>("file", {ValueKind::String, {}},
                                 [](ParticleEmitter* p, const Json::Value& v) { p->setFile(v.asString()); });
  addPropertyOf<ParticleEmitter>("positionType", {ValueKind::Word, {"free", "relative", "grouped"}},
                                 [](ParticleEmitter* p, const Json::Value& v) {
                                   const std::string& t = v.asString();
                                   // Free is also the fallback, so a word added to the rule above
                                   // needs its own branch here or it would silently mean free.
                                   p->setPositionType(t == "relative"  ? ParticlePositionType::Relative
                                                      : t == "grouped" ? ParticlePositionType::Grouped
                                                                       : ParticlePositionType::Free);
                                 });
}

// The file comes with the properties.
Node* ParticlesBuilder::createNode() { return ParticleEmitter::create(); }

}  // namespace engine
