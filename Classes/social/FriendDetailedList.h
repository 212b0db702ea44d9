#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "social/FriendDialog.h"

class JsonResponse;
class WebSocketDelegate;

// The action popup of the friend chosen in the friends screen: close (tag 0), its lineup (1), a friendly
// fight (2), remove it (3), chat with it (4).
class FriendDetailedList : public FriendDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_DetailedList.ccbi";
  enum Tag { kClose = 0, kLineup = 1, kFight = 2, kRemove = 3, kChat = 4 };

  // Filled for the selected friend; the caller adds it with its tag and shows it. Null when the layout cannot
  // be read.
  static FriendDetailedList* make(MenuDelegate* delegate);
  static FriendDetailedList* create();

  void onClickedButton(engine::Node* sender) override;
  // The answer to the lineup request: the viewer with the friend's lineup, pushed over the popup.
  void ReceiveDetailed(WebSocketDelegate* channel, JsonResponse* response);
};

class FriendDetailedListLoader : public NodeLoader<FriendDetailedListLoader, FriendDetailedList, engine::LayerBuilder> {
};
