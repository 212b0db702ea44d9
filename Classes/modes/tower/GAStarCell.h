#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"

// The three stars of a tower check point; star k is the child tagged 1 of the child tagged k.
class GAStarCell : public engine::InputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_AnimationStar_Small.ccbi";

  // Null when the layout's root is not this cell.
  static GAStarCell* make();
  static GAStarCell* create();

  void setNeedStar(int count) { _needStar = count; }
  int needStar() const { return _needStar; }
  // 0 to 3 stars shown; another count changes nothing.
  void setDisplayStar(int count);
  void setDefaultAnim();
  // Plays "star<k>", then each following star up to the needed count.
  void setAnimFromTheFirst(int k);

 private:
  int _needStar = 0;
};

class GAStarCellLoader : public NodeLoader<GAStarCellLoader, GAStarCell, engine::LayerBuilder> {};
