/*
 * Drives the zone picker through a running scene: zones go into the shared prototype table and
 * used zones into the shared user info, and only then is the layer made and shown. The rows of its
 * two lists are read back by node tag. Injected touches must end in the picker callback, in a row
 * highlight or in the layer leaving its parent.
 */
#include "account/ServerListLayer.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "data/LocalUserInfo.h"
#include "data/ZonePrototype.h"
#include "engine/ui/TextLabel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/TouchInjector.h"

namespace {

Json::Value zone(int id, int status) {
  Json::Value z;
  z["gameserver"] = std::to_string(id);
  z["serverIdName"] = "S" + std::to_string(id);
  z["serverName"] = "Zone " + std::to_string(id);
  z["address"] = "http://127.0.0.1:1/zone/" + std::to_string(id);
  z["status"] = status;
  return z;
}

// Records the zone ids the picker hands over.
class Picker : public engine::RefCounted {
 public:
  void onPicked(engine::Node* picker, int zoneId) {
    pickers.push_back(picker);
    ids.push_back(zoneId);
  }
  std::vector<engine::Node*> pickers;
  std::vector<int> ids;
};

struct ServerListLayerTest : GameLayoutFixture {
  engine::Retained<Picker> picker{new Picker};
  engine::Retained<ServerListLayer> layer;
  testing_support::TouchInjector touches;

  void SetUp() override {
    // The new object starts with a reference of its own; dropping it leaves the Retained as sole
    // owner, which the test of a vanished target relies on.
    picker->release();
    GameLayoutFixture::SetUp();
  }
  // Zones with the given ids (status 5), the used zones as stored, and the picker shown.
  void open(const std::vector<int>& offered, const std::vector<int>& used) {
    Json::Value list(Json::arrayValue);
    for (int id : offered) list.append(zone(id, 5));
    ZonePrototype::loadFromJsonValue(list);
    // The order of storing is the order of use, so the last id counts as the newest: 3, 7, 5 is
    // listed as 5, 7, 3.
    for (int id : used) LocalUserInfo::shared().setLastLoginZoneID(id);
    layer = ServerListLayer::make();
    ASSERT_NE(layer.get(), nullptr);
    layer->setCallback(picker.get(), &Picker::onPicked);
    scene->addChild(layer.get());
    layer->show();
    f.stepFor(0.5f);  // displayed, its opening timeline done
  }
  // Zone ids of the built cells of a list, in index order.
  static std::vector<int> rowIds(engine::CellList* list) {
    std::vector<int> ids;
    // A built cell's first child is the row node, and updateCell stores the zone id as that node's
    // tag.
    for (engine::ListCell* cell : list->builtCells()) ids.push_back(cell->children().front()->tag());
    return ids;
  }
  static std::string label(engine::Node* row, int tag) {
    // A missing child and a child of another type both give null here, so the comparison fails
    // with a readable text instead of crashing.
    auto* text = dynamic_cast<engine::TextLabel*>(row->childByTag(tag));
    return text ? text->text() : "<none>";
  }
};

}  // namespace

TEST_F(ServerListLayerTest, TheLatestListShowsTheUsedZonesNewestFirst) {
  open({3, 5, 7}, {3, 7, 5});
  EXPECT_EQ(rowIds(layer->latestList()), (std::vector<int>{5, 7, 3}));
  EXPECT_EQ(rowIds(layer->allList()), (std::vector<int>{3, 5, 7}));
  engine::Node* row = layer->latestList()->cellAtIndex(0)->children().front();
  EXPECT_EQ(label(row, ServerListLayer::kShortNameTag), "S5");
  EXPECT_EQ(label(row, ServerListLayer::kNameTag), "Zone 5");
}

TEST_F(ServerListLayerTest, AUsedZoneTheListNoLongerOffersIsLeftOut) {
  open({3, 5}, {3, 9, 5});
  EXPECT_EQ(layer->latestSource().sources(), [] {
    Json::Value ids(Json::arrayValue);
    ids.append(5);
    ids.append(3);
    return ids;
  }());
  EXPECT_EQ(rowIds(layer->latestList()), (std::vector<int>{5, 3}));
}

TEST_F(ServerListLayerTest, SetSourcesSkipsWhatIsNoZoneId) {
  open({1, 2}, {});
  Json::Value mixed(Json::arrayValue);
  mixed.append(1);
  mixed.append("2");
  mixed.append(Json::Value());
  mixed.append(2);
  layer->latestSource().setSources(mixed);
  // Only the integers 1 and 2 survive; the text "2" and the null are dropped, and the order is
  // reversed so the last one comes first.
  EXPECT_EQ(layer->latestSource().sources().size(), 2u);
  EXPECT_EQ(layer->latestSource().sources()[0], 2);
  // A value that is not an array empties the source; the two earlier ids do not stay.
  layer->latestSource().setSources(Json::Value("not a list"));
  EXPECT_EQ(layer->latestSource().cellCount(nullptr), 0);
}

TEST_F(ServerListLayerTest, EachStateShowsItsOwnMarkerAndOthersNone) {
  open({1}, {});
  engine::Retained<engine::Node> row(ServerListLayer::makeCell());
  ASSERT_NE(row.get(), nullptr);
  for (int state = 0; state <= 6; ++state) {
    ZonePrototype z;
    z.id = 40 + state;
    z.status = state;
    ServerListLayer::updateCell(row.get(), z);
    EXPECT_EQ(row->tag(), 40 + state);
    // Markers carry tags 3 to 7 for states 1 to 5. State 0 would need tag 2 and state 6 tag 8, so
    // neither shows a marker.
    for (int tag = 3; tag <= 7; ++tag)
      EXPECT_EQ(row->childByTag(tag)->isVisible(), tag == state + 2) << "state " << state << " marker " << tag;
  }
}

TEST_F(ServerListLayerTest, TouchingARowHandsItsZoneIdOverInEitherList) {
  open({3, 5, 7}, {3, 7});
  touches.tapNode(layer->allList()->cellAtIndex(1));
  // Newest first, the used zones are 7, 3, so the first row here is 7, while index 1 of the full
  // list is 5.
  touches.tapNode(layer->latestList()->cellAtIndex(0));
  EXPECT_EQ(picker->ids, (std::vector<int>{5, 7}));
  EXPECT_EQ(picker->pickers, (std::vector<engine::Node*>{layer.get(), layer.get()}));
  EXPECT_EQ(layer->parent(), scene) << "a row touch does not close the picker";
}

TEST_F(ServerListLayerTest, APressedRowShowsItsHighlightUntilReleased) {
  open({3}, {});
  engine::ListCell* cell = layer->allList()->cellAtIndex(0);
  engine::Node* highlight = cell->children().front()->childByTag(ServerListLayer::kHighlightTag);
  engine::Point p = testing_support::worldCentre(cell);
  touches.down(1, p);
  EXPECT_TRUE(highlight->isVisible());
  touches.up(1, p);
  EXPECT_FALSE(highlight->isVisible());
}

TEST_F(ServerListLayerTest, ATapOutsideTheListsClosesButADragDoesNot) {
  open({3}, {});
  bool completed = false;
  layer->setOnCompleteCallback(CallbackHelper::create([&] { completed = true; }));
  touches.drag(engine::Point(320, 950), engine::Point(300, 900), 3);
  f.step();
  EXPECT_EQ(layer->parent(), scene);
  EXPECT_FALSE(completed);
  // Same starting point as the drag, so only the movement tells the two gestures apart.
  touches.tap(engine::Point(320, 950));
  EXPECT_EQ(layer->parent(), nullptr);
  f.step();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(picker->ids.empty());
}

TEST_F(ServerListLayerTest, NoCallbackReachesATargetThatIsGone) {
  open({3}, {});
  // This drops the last reference and destroys the picker, so the layer must not keep its target
  // alive or call it through a stale pointer.
  picker.reset();
  layer->cellSelected(3);  // nothing to call, nothing breaks
  SUCCEED();
}

TEST_F(ServerListLayerTest, AnEmptyZoneListShowsNoRows) {
  open({}, {4});
  EXPECT_EQ(layer->allList()->cellCount(), 0);
  EXPECT_EQ(layer->latestList()->cellCount(), 0);
}

TEST_F(ServerListLayerTest, ThePickerDeclaresNoSelectors) {
  open({}, {});
  EXPECT_FALSE(layer->bindButton(layer.get(), "confirmClicked"));
  EXPECT_FALSE(layer->bindTap(layer.get(), "cancelClicked"));
}
