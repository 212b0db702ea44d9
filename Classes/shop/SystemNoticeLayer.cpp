/*
 * Shows announcements as cells stacked in a scroll area that is laid over the layout's
 * _tableViewLayer. onLayoutLoaded creates the scroll area; setNotices then filters the array by
 * zone, measures the cells and places them in a fresh container. It can be called again, as the
 * earlier container is removed first. Buttons and members that are not the board's own go on to
 * ConfirmDialog.
 */
#include "shop/SystemNoticeLayer.h"

#include <cstdlib>

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/User.h"
#include "runtime/DialogClosing.h"
#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"
#include "shop/SystemNoticeTableCell.h"

namespace {

std::string textOr(const Json::Value& element, const char* key, const char* fallback) {
  const Json::Value& v = element[key];
  // A number or null under the key gives the fallback too, not just a missing key.
  return v.isString() ? v.asString() : std::string(fallback);
}

bool shownInZone(const std::string& flag, int zone) {
  if (flag.empty()) return true;
  // A flag of "3,12" admits zones 3 and 12. strtol skips leading blanks, so "3, 12" works as well,
  // and a part without leading digits counts as 0.
  for (const std::string& part : split(flag, ","))
    if (std::strtol(part.c_str(), nullptr, 10) == zone) return true;
  return false;
}

}  // namespace

SystemNoticeLayer* SystemNoticeLayer::create() { return engine::makeAutoreleased<SystemNoticeLayer>(); }

SystemNoticeLayer::SystemNoticeLayer() { _ownMembers.add("_tableViewLayer", &_tableViewLayer); }

engine::Scene* SystemNoticeLayer::scene() {
  engine::Scene* scene = makePlaceholderScene(kSceneSystemNotice);
  if (auto* board = dynamic_cast<SystemNoticeLayer*>(loadCCB(kLayout))) {
    scene->addChild(board);
    board->show();
  }
  return scene;
}

void SystemNoticeLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  // The scroll area is added as a sibling at the same position, so the placeholder needs a parent.
  if (requireNode<engine::Node>(_tableViewLayer) && _tableViewLayer->parent()) {
    _scrollView = engine::ScrollArea::create(_tableViewLayer->contentSize());
    _scrollView->setDirection(engine::ScrollDirection::Vertical);
    _scrollView->setPosition(_tableViewLayer->position());
    _scrollView->setTouchPriority(kScrollPriority);
    _tableViewLayer->parent()->addChild(_scrollView);
  }
  ConfirmDialog::onLayoutLoaded(node, builder);
}

void SystemNoticeLayer::setNotices(const Json::Value& notices) {
  _notices = notices;
  _shown.clear();
  _cells.clear();
  if (_container) _container->removeFromParent(true);
  _container = engine::Node::create();
  float height = 0;
  const int zone = User::Self()->zoneId;
  if (notices.isArray()) {
    for (const Json::Value& element : notices) {
      if (!element.isObject() || !shownInZone(textOr(element, "flag", ""), zone)) continue;
      // The texts are listed before the cell is made, so shownNotices can be longer than cells
      // when a cell cannot be created.
      _shown.emplace_back(textOr(element, "title", "标题"), textOr(element, "systemNotice", "正文"));
      SystemNoticeTableCell* cell = SystemNoticeTableCell::make(_shown.back().first, _shown.back().second);
      if (!cell) continue;
      _cells.push_back(cell);
      height += cell->getCellContentSize().height + kSpacing;
    }
  }
  // The total height must be known before placing, since y starts at the top and counts down.
  // Cells 100 and 60 high give 110 + 70 = 180, a panel of 380, and positions 380 and 270; the last
  // 200 stay empty below them.
  const engine::Size size(kWidth, height + kExtraHeight);
  _container->setContentSize(size);
  float y = size.height;
  for (SystemNoticeTableCell* cell : _cells) {
    _container->addChild(cell);
    cell->setPosition(engine::Point(0, y));
    y -= cell->getCellContentSize().height + kSpacing;
  }
  // Without a scroll area the cells are still listed, but their container joins no parent.
  if (!_scrollView) return;
  _scrollView->container()->addChild(_container.get());
  _scrollView->setContentSize(size);
  _scrollView->setOffset(_scrollView->minOffset());
  setDirty();
}

void SystemNoticeLayer::closeClicked(engine::Node*, int) { scheduleOnceAndRelease(_closeCallback); }

engine::ActionBinder::ButtonHandler SystemNoticeLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  // Checked before the base class, so the board's own close handler wins over one of the same name
  // there.
  if (target == static_cast<engine::RefCounted*>(this) && name == "closeClicked")
    return [this](engine::Node* sender, int events) { closeClicked(sender, events); };
  return ConfirmDialog::bindButton(target, name);
}

bool SystemNoticeLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target == static_cast<engine::RefCounted*>(this) && _ownMembers.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
