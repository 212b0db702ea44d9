#pragma once

#include "engine/scene/Node.h"

// The busy spinner ("CCBPublish/CCB/Connecting.ccbi", timeline "Default"): while it spins, touch delivery is off.
class CCActivityIndicator : public engine::InputLayer {
 public:
  static CCActivityIndicator* create();
  bool init() override;

  // Shows the indicator, plays its "Default" timeline and switches touch delivery off; nothing when spinning.
  void startAnimating();
  // Stops the indicator's motions, hides it when asked to and switches touch delivery on; nothing when stopped.
  void stopAnimating();
  bool isAnimating() const { return _animating; }
  virtual bool getHidesWhenStopped() const { return _hidesWhenStopped; }
  virtual void setHidesWhenStopped(bool hides) { _hidesWhenStopped = hides; }
  // The layout's root, or null when the file could not be read.
  engine::Node* indicator() const { return _indicator; }

  void setParent(engine::Node* parent) override;

 private:
  void updateVisibility();

  bool _hidesWhenStopped = true;
  bool _animating = false;
  engine::Node* _indicator = nullptr;  // a child: retained by the tree
};
