#include "shop/ContinueRewardLayer.h"

#include "base/LoadCCB.h"
#include "data/User.h"
#include "runtime/DialogClosing.h"

ContinueRewardLayer* ContinueRewardLayer::create() { return engine::makeAutoreleased<ContinueRewardLayer>(); }

ContinueRewardLayer* ContinueRewardLayer::make() {
  const char* layout = User::Self()->getLastLoginCount() < 8 ? kFirstWeekLayout : kDefaultLayout;
  return dynamic_cast<ContinueRewardLayer*>(loadCCB(layout));
}

void ContinueRewardLayer::confirmClicked(engine::Node*, int) { scheduleOnceAndRelease(_completed); }

engine::ActionBinder::ButtonHandler ContinueRewardLayer::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "confirmClicked")
    return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  return ConfirmDialog::bindButton(target, name);
}
