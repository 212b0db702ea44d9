#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellSource.h"
#include "social/FBFriendResult.h"

namespace engine {
class CellGrid;
class HttpResult;
class HttpService;
class Sprite;
}  // namespace engine
class FBInviteFriendsButtonCell;

// One prize tier of the invites as the server holds it.
struct FBPrize {
  bool claimed = false;  // "is_get"
  int need = 0;          // invited friends required
  int prizeId = 0;
};

// The Facebook invites (scene 49): the player's Facebook friends in a grid to tick and invite, the invited count
// and five prize tiers from the server, a share and the game's Facebook page. The Facebook chain (login when
// needed, the player's info, the friend list) and the prize list run side by side; the spinner goes when both
// have answered. Facebook answers that come after the screen has left are ignored.
class FBInviteFriendsScene : public engine::InputLayer,
                             public engine::ActionBinder,
                             public engine::MemberBinder,
                             public engine::LayoutLoaded,
                             public HasLayoutMembers,
                             public engine::CellSource,
                             public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/InviteFriends.ccbi";
  static constexpr const char* kPageKey = "facebookPage";
  static constexpr int kTiers = 5;
  static constexpr int kColumns = 3;
  static constexpr int kCellTag = 1;

  // A new scene holding the screen, never null.
  static engine::Scene* scene();
  static FBInviteFriendsScene* create();
  FBInviteFriendsScene();
  void onEnter() override;
  void onExit() override;

  void requestFBPrizeList();
  void requestInvite(const std::vector<FBFriendResult>& friends);
  void requestGetPrize(int tier);
  void responseFBPrizeList(engine::HttpService* client, const engine::HttpResult& response);
  void responseInvite(engine::HttpService* client, const engine::HttpResult& response);
  void responseGetPrize(engine::HttpService* client, const engine::HttpResult& response);
  void onClickedButtonDelegate(FBInviteFriendsButtonCell* cell);

  void closeClicked(engine::Node* sender);
  void onClickedSend(engine::Node* sender);
  void onClickedShare(engine::Node* sender);
  void onClickedLike(engine::Node* sender);

  const std::vector<FBFriendResult>& friends() const { return _friends; }
  const std::vector<FBPrize>& prizes() const { return _prizes; }
  int invitedCount() const { return _invited; }
  engine::CellGrid* grid() const { return _grid.get(); }
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;
  // The button of a tier (the child of `_rewardButton` with its tag); null when there is none.
  engine::Node* boundTier(int tier) const;
  // Ticks or unticks a friend, as touching its cell does.
  void toggleFriend(int index);

  int cellCount(engine::CellList*) override { return static_cast<int>(_friends.size()); }
  engine::Size cellSize(engine::CellList*) override { return engine::Size(180, 210); }
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void post(const char* servlet, const std::string& body,
            void (FBInviteFriendsScene::*handler)(engine::HttpService*, const engine::HttpResult&));
  // The reply of a servlet when it is readable and its code 0; otherwise its message is shown and false.
  bool readReply(const engine::HttpResult& response, Json::Value& reply);
  void askPlayerInfo();
  void onPlayerInfo(bool ok, const std::string& address, const std::string& text);
  void onFriends(bool ok, std::vector<FBFriendResult> friends);
  void friendChainFailed();
  void receivedOne();
  void showTiers();
  std::string tierName(int tier) const;

  // Not retained: parts of the layout tree.
  engine::Node* _tableviewNode = nullptr;
  engine::Node* _rewardButton = nullptr;
  engine::Sprite* _logo = nullptr;
  engine::Node* _title = nullptr;
  engine::Node* _target = nullptr;
  engine::Node* _targetDone = nullptr;
  engine::Node* _invitedNumber = nullptr;
  engine::Node* _currentTask = nullptr;
  LayoutMembers _members;

  engine::Retained<engine::CellGrid> _grid;
  std::vector<FBFriendResult> _friends;
  std::vector<std::pair<bool, int>> _selection;  // (selected, friend index), in friend order
  std::vector<FBFriendResult> _chosen;
  std::string _pictureAddress;
  int _invited = 0;
  std::vector<FBPrize> _prizes;
  bool _prizesReceived = false;
  bool _friendsReceived = false;
  // Lives while the screen is entered: the Facebook answers hold it weakly.
  std::shared_ptr<char> _liveness;
};

class FBInviteFriendsSceneLoader
    : public NodeLoader<FBInviteFriendsSceneLoader, FBInviteFriendsScene, engine::LayerBuilder> {};
