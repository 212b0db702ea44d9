#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"

class CallbackHelper;
class JsonResponse;
class LuckyRollerCell;
class WebSocketDelegate;
namespace engine {
class ParticleEmitter;
class ScrollArea;
class TapItem;
class Touch;
}  // namespace engine

// The lucky roller (scene 53): a wheel of twenty prizes spun once or ten times for gems or free spins; the
// server picks the prizes over the channel and a light runs round the wheel to them. Spins count towards a
// personal prize and, for the whole zone, towards the levels of a server prize.
class LuckyRollerScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public engine::LayoutLoaded,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller.ccbi";
  static constexpr const char* kMessage = "CSQ_ServerGacha";
  static constexpr int kCells = 20;
  static constexpr int kTenSpins = 10;
  static constexpr int kPersonRegion = 1001;
  static constexpr int kServerRegion = 1002;
  static constexpr int kSpinsLimit = 10;
  static constexpr int kFreeSpinsLimit = 11;
  static constexpr int kTenPrizesTag = 1;

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static LuckyRollerScene* create();
  LuckyRollerScene();
  bool init() override;

  // Prepares the wheel and asks the server for its state; the hub calls it once the scene is made.
  void setInfo();
  void requestLuckyRoller(int type);
  void responseLuckyRoller(WebSocketDelegate* delegate, JsonResponse* response);
  void updateUserSelf();
  void showOneGift();
  void showTenGift();
  void blink();
  void cancelBlink();
  void circleBlink(int target);
  void splitBlink();
  void circleBlink2();
  void circleBlink3();
  void circleBlink4();
  void circleBlink5();
  void circleBlink6();
  // Whether the touch lies in the node's content rectangle, edges included.
  static bool isNodeContain(engine::Node* node, engine::Touch* touch);

  void onClickClose(engine::Node* sender);
  void onClickOneGift(engine::Node* sender);
  void onClickTenGift(engine::Node* sender);
  void onClickGo(engine::Node* sender);
  void onClickServerGift(engine::Node* sender);
  void onClickPersonGift(engine::Node* sender);

  bool isInfoSet() const { return _infoSet; }
  int mode() const { return _mode; }
  int currentIndex() const { return _current; }
  int remainingSteps() const { return _remaining; }
  int personTarget() const { return _personTarget; }
  bool serverPrizeFlag() const { return _serverPrize; }
  const std::vector<int>& tenPrizes() const { return _tenPrizes; }
  const std::vector<LuckyRollerCell*>& wheel() const { return _wheel; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void step();
  void enable(engine::TapItem* item, bool on);
  void enableAll();
  void hideTips();
  void showTipAt(engine::Touch* touch);
  void showClaimDrops(CallbackHelper* done);
  void onTenSpun(const Json::Value& data);
  void onPersonReply(const Json::Value& data);
  void onServerReply(const Json::Value& data);
  // A reply's "prize" ids, when each is a wheel position and there are as many as the spin asked for.
  bool readPrizes(const Json::Value& data, std::size_t count, std::vector<int>& out) const;
  CallbackHelper* reenableGoAndClose();

  bool _infoSet = false;
  int _lastType = -1;
  int _mode = 1;
  int _target = 0;
  int _steps = 0;
  int _remaining = 0;
  int _slowDown = 4;
  int _current = 0;
  std::vector<int> _tenPrizes;
  int _personTarget = 0;
  bool _serverPrize = false;
  int _serverLevel = 0;
  int _claimedLevel = 0;
  Json::Value _lastClaim;
  std::vector<LuckyRollerCell*> _wheel;  // not retained: children of _giftParent
  // Not retained: parts of the layout tree.
  engine::Node* _helpLayer = nullptr;
  engine::Node* _giftParent = nullptr;
  engine::Node* _tenBonusLayer = nullptr;
  engine::Node* _tensGiftsParent = nullptr;
  engine::Node* _oneBonusLayer = nullptr;
  LuckyRollerCell* _oneGift = nullptr;
  engine::TapItem* _oneGiftButton = nullptr;
  engine::TapItem* _tenGiftButton = nullptr;
  engine::TapItem* _goButton = nullptr;
  engine::TapItem* _closeButton = nullptr;
  engine::TapItem* _serverButton = nullptr;
  engine::TapItem* _personButton = nullptr;
  engine::ParticleEmitter* _serverGiftFX = nullptr;
  engine::ParticleEmitter* _personGiftFX = nullptr;
  engine::Node* _myGold = nullptr;
  engine::Node* _myFree = nullptr;
  engine::Node* _tenGiftGold = nullptr;
  engine::Node* _oneGiftGold = nullptr;
  engine::Node* _currentNumber = nullptr;
  engine::Node* _maxLabel = nullptr;
  engine::Node* _progress = nullptr;
  engine::ScrollArea* _helpScrollViewNode = nullptr;
  LayoutMembers _members;
};

class LuckyRollerSceneLoader : public NodeLoader<LuckyRollerSceneLoader, LuckyRollerScene, engine::LayerBuilder> {};
