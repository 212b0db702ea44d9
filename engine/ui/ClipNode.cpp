/*
 * Keeps a stencil node in step with the clip node that holds it. The stencil is not a child, so
 * the tree passes it no lifecycle calls; each override here runs Node's version first, then
 * forwards the same call.
 */
#include "engine/ui/ClipNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClipNode* ClipNode::create(Node* stencil) { return makeAutoreleased<ClipNode>(stencil); }

bool ClipNode::init(Node* stencil) {
  _stencil = stencil;
  return true;
}

void ClipNode::setStencil(Node* stencil) {
  if (stencil == _stencil.get()) return;
  // Only a running clip node has entered its stencil, so only then must the old one leave before
  // it is released.
  if (_stencil && isRunning()) {
    _stencil->onExit();
    _stencil->cleanup();
  }
  _stencil = stencil;
  if (_stencil && isRunning()) {
    _stencil->onEnter();
    _stencil->onEnterTransitionFinished();
  }
}

void ClipNode::setAlphaThreshold(float threshold) {
  // Without this, max(0, NaN) would give 0, the opposite end from the default.
  if (std::isnan(threshold)) threshold = 1;
  _alphaThreshold = std::min(1.0f, std::max(0.0f, threshold));
}

void ClipNode::onEnter() {
  Node::onEnter();
  if (_stencil) _stencil->onEnter();
}

void ClipNode::onEnterTransitionFinished() {
  Node::onEnterTransitionFinished();
  if (_stencil) _stencil->onEnterTransitionFinished();
}

void ClipNode::onExitTransitionStarting() {
  Node::onExitTransitionStarting();
  if (_stencil) _stencil->onExitTransitionStarting();
}

void ClipNode::onExit() {
  Node::onExit();
  if (_stencil) _stencil->onExit();
}

void ClipNode::cleanup() {
  Node::cleanup();
  if (_stencil) _stencil->cleanup();
}

}  // namespace engine
