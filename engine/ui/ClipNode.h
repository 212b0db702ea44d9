#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil has ink (or only where it has none, inverted). Appearance only:
// the clip is a readable value, and hit tests of the children are not clipped. The stencil is retained, is not
// a child, and goes through enter and exit with the clip node so its timers and motions run.
class ClipNode : public Node {
 public:
  // Without a stencil nothing is clipped.
  static ClipNode* create(Node* stencil = nullptr);
  bool init(Node* stencil);

  Node* stencil() const { return _stencil.get(); }
  // The old stencil exits (and is cleaned up) when the clip node runs; the new one enters.
  void setStencil(Node* stencil);
  bool inverted() const { return _inverted; }
  void setInverted(bool inverted) { _inverted = inverted; }
  // Stencil pixels with alpha above this (0 to 1, clamped) count as ink; 1 means every pixel of its shape.
  float alphaThreshold() const { return _alphaThreshold; }
  void setAlphaThreshold(float threshold);

  void onEnter() override;
  void onEnterTransitionFinished() override;
  void onExitTransitionStarting() override;
  void onExit() override;
  void cleanup() override;

 private:
  Retained<Node> _stencil;
  bool _inverted = false;
  float _alphaThreshold = 1;
};

}  // namespace engine
