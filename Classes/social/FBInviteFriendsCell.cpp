/*
 * Loads one friend cell and fills it with a picture, a shortened name and a selection mark. The
 * parts are found by tag path instead of by bound name, so create() alone leaves them null and
 * createLayer() is the way to a usable cell.
 */
#include "social/FBInviteFriendsCell.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/Sprite.h"
#include "net/NetTextureCache.h"

FBInviteFriendsCell* FBInviteFriendsCell::create() { return engine::makeAutoreleased<FBInviteFriendsCell>(); }

FBInviteFriendsCell* FBInviteFriendsCell::createLayer() {
  auto* cell =
      dynamic_cast<FBInviteFriendsCell*>(loadCCB(kLayout, "InviteFriendsCell", FBInviteFriendsCellLoader::loader()));
  if (!cell) return nullptr;
  // Below the root's child 1, tag 2 is the picture, 5 the mark and 4 the name; the layout's tags
  // must agree with these paths.
  cell->_picture = requireNode<engine::Sprite>(nodeByTagPath(cell, {1, 2}));
  cell->_mark = nodeByTagPath(cell, {1, 5});
  cell->_name = nodeByTagPath(cell, {1, 4});
  return cell;
}

void FBInviteFriendsCell::setFBPicture(const char* address) {
  // Addresses come from the Facebook side: anything but a web address is not fetched.
  if (!_picture || !address || !engine::isOpenableUrl(address)) return;
  NetTextureCache::loadSprite(_picture, address);
}

// A null name is shown as empty text.
void FBInviteFriendsCell::setFBName(const char* name) {
  if (_name) setLabelText(_name, utf8_trim(name ? name : "", kNameWidth, 2.0f));
}

void FBInviteFriendsCell::setSelected(bool selected) {
  if (_mark) _mark->setVisible(selected);
}

// The mark's visibility is the state itself; no separate flag is kept.
bool FBInviteFriendsCell::isSelected() const { return _mark && _mark->isVisible(); }
