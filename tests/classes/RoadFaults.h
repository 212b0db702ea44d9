#pragma once

// The fault table of a road a screen posts for itself, over a servlet or the channel: each transfer fault set on
// the road's route in turn, the request sent, and every row ending with the spinner gone, touches delivered, the
// road's own failure text or the network text (a failed transfer always says so; a whole but unreadable body
// may pass in silence, as the game's response check has it), and the player as before the request. The slow but
// whole reply, last, lands once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/L10NPrototype.h"
#include "data/User.h"
#include "devserver/LogEntry.h"
#include "devserver/LogQuery.h"
#include "devserver/Match.h"
#include "devserver/World.h"
#include "engine/input/TouchRouter.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TransferFaults.h"

namespace road_faults {

struct Road {
  devserver::Match route;
  // Sends the road's request once, from a screen ready for it.
  std::function<void()> post;
  // The failure texts of the screen itself, besides the network texts ("msg_1" to "msg_3").
  std::vector<std::string> ownTexts;
  // While the road waits for its reply, besides the spinner (a screen that walks on while it asks); may be empty.
  std::function<bool()> waiting;
  // What else the road changes, outside the player object (a screen's own store); may be empty.
  std::function<std::string()> fields;
  // The frame step while a row waits: a channel request waits out its reply time on the stepped clock.
  float dt = 0.001f;
  // The role on the server: when set, a failed row puts its server state back (a reply closed halfway was
  // applied there), so every row starts from the same state.
  std::int64_t role = 0;
  // Back to where `post` can run again after a row (closing the road's own dialogs, or what the whole reply
  // opened); may be empty.
  std::function<void(bool whole)> after;
};

// A road over the channel: it waits while a request is pending, its reply time passing on the stepped clock.
inline Road overTheChannel(const char* type) {
  Road road;
  road.route = devserver::Match::socket(type);
  road.waiting = [] { return WebSocketDelegate::share()->pendingCount() > 0; };
  road.dt = 0.05f;
  return road;
}

// What the roads change of the player: the role's counters, the items, the heroes and the equipment.
inline std::string playerFields() {
  const User& u = *User::Self();
  std::ostringstream out;
  out << "level " << u.level << " exp " << u.exp << " gold " << u.gold << " gems " << u.coin << " energy " << u.energy
      << " pvp " << u.pkPoint << " rank " << u.arenaRank << " arena " << u.arenaCount << " map " << u.mapId << " score "
      << u.taskScore << " step " << u.orderId << "\nitems";
  for (const Item& i : u.getItems()) out << ' ' << i.id << ':' << i.itemId << 'x' << i.itemNum;
  out << "\ncards";
  for (const auto& [uid, c] : u.getAllCards())
    out << ' ' << uid << ':' << c.cardId << " l" << c.level << " e" << c.exp << " p" << c.fightPos << " n" << c.num;
  out << "\nequips";
  for (const Equip& e : u.getEquips())
    out << ' ' << e.id << ':' << e.equipId << " l" << e.equipLevel << " w" << e.cardId << '/' << e.equipPos;
  out << "\nnotices";
  for (const NoticeItem& n : u.getNotices()) out << ' ' << n.id << (n.hasBeenReward() ? " taken" : "");
  return out.str();
}

// The message boxes anywhere on the running scene.
inline std::vector<ErrorDialog*> messageBoxes() {
  std::vector<ErrorDialog*> boxes;
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    if (auto* box = dynamic_cast<ErrorDialog*>(n)) boxes.push_back(box);
    for (engine::Node* child : n->children()) walk(child);
  };
  if (engine::Node* top = engine::Stage::shared().top()) walk(top);
  return boxes;
}

// The texts of the message boxes shown.
inline std::vector<std::string> messages() {
  std::vector<std::string> texts;
  for (ErrorDialog* box : messageBoxes())
    if (box->isVisible()) texts.push_back(box->message());
  return texts;
}

inline void closeMessages(testing_support::FrameStepper& f) {
  for (ErrorDialog* box : messageBoxes()) box->confirmClicked(nullptr, 0);
  f.stepFrames(3);
}

// Frames over a little real time, for an answer that would come late or twice.
inline void settle(testing_support::FrameStepper& f) {
  for (int i = 0; i < 150; ++i) {
    f.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The rows of a road: the transfer faults, and over the channel also a request the server drops and a reply in a
// binary frame that does not inflate; both wait out the reply time. (A reply under an id no request has is left
// out: the channel still hands it to the listeners of its type, which may merge the server's new balances.)
inline std::vector<testing_support::TransferFault> rowsOf(const Road& road) {
  using devserver::Fault;
  using Ends = testing_support::TransferFault::Ends;
  std::vector<testing_support::TransferFault> rows = testing_support::transferFaults();
  if (road.route.channel == devserver::Channel::Socket)
    rows.insert(rows.end() - 1, {{"dropped", Fault::drop(), Ends::Failed},
                                 {"a binary frame that does not inflate", Fault::badBinary(), Ends::Failed}});
  return rows;
}

// Runs every row of the table over the road; time-outs of one second for the answer that never comes.
inline void run(testing_support::FrameStepper& f, testing_support::LoopbackServer& server, const Road& road) {
  using Ends = testing_support::TransferFault::Ends;
  GameManager* gm = GameManager::sharedGameManager();
  engine::HttpService& http = engine::HttpService::shared();
  struct Timeouts {
    engine::HttpService& http;
    int connect = http.connectTimeout(), read = http.readTimeout();
    ~Timeouts() { http.setTimeouts(connect, read); }
  } restore{http};
  http.setTimeouts(1, 1);
  std::set<std::string> allowed(road.ownTexts.begin(), road.ownTexts.end());
  for (const char* key : {"msg_1", "msg_2", "msg_3"}) allowed.insert(localizedString(key));
  // Over the channel an error status is an outer error whose text the screens show as the server sent it.
  const std::vector<testing_support::TransferFault> rows = rowsOf(road);
  if (road.route.channel == devserver::Channel::Socket)
    for (const testing_support::TransferFault& row : rows)
      if (!row.fault.desc.empty()) allowed.insert(row.fault.desc);
  for (const testing_support::TransferFault& row : rows) {
    SCOPED_TRACE(row.name);
    auto state = [&road] { return playerFields() + (road.fields ? "\n" + road.fields() : std::string()); };
    const std::string before = state();
    std::optional<devserver::PlayerState> stored;
    if (road.role)
      server.server().run([&](devserver::World& w) {
        if (devserver::PlayerState* p = w.player(road.role)) stored = *p;
      });
    auto faulted = [&server, name = row.fault.name()] {
      std::size_t n = 0;
      for (const devserver::LogEntry& e : server.log().find(devserver::LogQuery::any())) n += e.fault == name;
      return n;
    };
    const std::size_t sent = faulted();
    const devserver::FaultId id = server.server().fault(road.route, row.fault);
    road.post();
    // Some screens send a frame or an animation later; a quick answer may come and go between two frames.
    EXPECT_TRUE(f.stepUntilReal([&] { return gm->isIndicatorActived() || faulted() > sent; }, 5, road.dt))
        << "the request is sent";
    EXPECT_TRUE(
        f.stepUntilReal([&] { return !gm->isIndicatorActived() && !(road.waiting && road.waiting()); }, 20, road.dt))
        << "the spinner goes";
    settle(f);
    server.server().clearFault(id);
    EXPECT_GT(faulted(), sent) << "the fault met the request";
    EXPECT_FALSE(gm->isIndicatorActived());
    EXPECT_TRUE(engine::TouchRouter::shared().delivery());
    const std::vector<std::string> shown = messages();
    if (row.ends == Ends::Whole) {
      EXPECT_TRUE(shown.empty()) << "shown: " << (shown.empty() ? "" : shown.front());
      EXPECT_NE(state(), before) << "the whole reply lands";
    } else {
      EXPECT_LE(shown.size(), 1u) << "one failure text at most";
      if (row.ends == Ends::Failed) {
        EXPECT_EQ(shown.size(), 1u) << "a failed transfer says so";
      }
      for (const std::string& text : shown) EXPECT_TRUE(allowed.count(text)) << "shown: " << text;
      EXPECT_EQ(state(), before) << "nothing half-applied";
    }
    closeMessages(f);
    if (stored && row.ends != Ends::Whole)
      server.server().run([&](devserver::World& w) {
        if (devserver::PlayerState* p = w.player(road.role)) *p = *stored;
      });
    if (road.after) road.after(row.ends == Ends::Whole);
  }
}

}  // namespace road_faults
