/*
 * Builds the tip from its layout, fills two labels found by their tag paths and returns it still
 * hidden, so the caller has to show it.
 */
#include "social/FBInviteFriendsTips.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"

FBInviteFriendsTips* FBInviteFriendsTips::create() { return engine::makeAutoreleased<FBInviteFriendsTips>(); }

FBInviteFriendsTips* FBInviteFriendsTips::make(const std::string& nameKey, const std::string& descriptionKey,
                                               float seconds) {
  auto* tips =
      dynamic_cast<FBInviteFriendsTips*>(loadCCB(kLayout, "FBInviteFriendsTips", FBInviteFriendsTipsLoader::loader()));
  if (!tips) return nullptr;
  tips->setDelay(seconds);
  engine::Node* name = nodeByTagPath(tips, {1, 1, 1, 1});
  engine::Node* description = nodeByTagPath(tips, {1, 1, 2, 1});
  // Both labels or neither: if one path finds nothing, the layout's own texts stay.
  if (name && description) {
    setLabelText(name, localizedString(nameKey));
    setLabelText(description, localizedString(descriptionKey));
  }
  tips->setVisible(false);
  return tips;
}
