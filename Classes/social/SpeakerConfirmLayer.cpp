/*
 * Loads the dialog and ties its two buttons to the delegates. These are read at the moment of the
 * tap, so they can be set after make.
 */
#include "social/SpeakerConfirmLayer.h"

#include "base/LoadCCB.h"

SpeakerConfirmLayer* SpeakerConfirmLayer::make() {
  return dynamic_cast<SpeakerConfirmLayer*>(
      loadCCB(kLayout, "SpeakerConfirmLayer", SpeakerConfirmLayerLoader::loader()));
}

SpeakerConfirmLayer* SpeakerConfirmLayer::create() { return engine::makeAutoreleased<SpeakerConfirmLayer>(); }

SpeakerConfirmLayer::SpeakerConfirmLayer() {
  addSelector("onClickConfirm", [this] { run(_confirm); });
  addSelector("onClickBack", [this] {
    if (_back)
      run(_back);
    else
      close();
  });
}
