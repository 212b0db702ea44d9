/*
 * Fills a ZoneService with its routes: servlet requests by servlet and type number, then channel
 * messages by message alone. Plain functions are passed as they are, while small lambdas adapt the
 * handlers that need more: the service itself, a function-lock check, or an object shared between
 * several messages. Some routes keep a reference to the service, so it must outlive them. The
 * types of one servlet are spread over the list, so search the whole function before adding a
 * number.
 */
#include "devserver/src/zone/DefaultRoutes.h"

#include "devserver/src/gate/GateHandlers.h"
#include "devserver/src/rules/AccountRules.h"
#include "devserver/src/rules/ActivityRules.h"
#include "devserver/src/rules/ArenaRules.h"
#include "devserver/src/rules/BossRules.h"
#include "devserver/src/rules/CardRules.h"
#include "devserver/src/rules/EquipRules.h"
#include "devserver/src/rules/ExploreRules.h"
#include "devserver/src/rules/FacebookRules.h"
#include "devserver/src/rules/FateRules.h"
#include "devserver/src/rules/FormationRules.h"
#include "devserver/src/rules/FunctionLocks.h"
#include "devserver/src/rules/GachaRules.h"
#include "devserver/src/rules/GiftCodeRules.h"
#include "devserver/src/rules/HubRules.h"
#include "devserver/src/rules/ItemRules.h"
#include "devserver/src/rules/PlunderRules.h"
#include "devserver/src/rules/QuestRules.h"
#include "devserver/src/rules/RankRules.h"
#include "devserver/src/rules/RechargeRules.h"
#include "devserver/src/rules/RefillRules.h"
#include "devserver/src/rules/RollerRules.h"
#include "devserver/src/rules/ShopRules.h"
#include "devserver/src/rules/SkinRules.h"
#include "devserver/src/rules/StarRules.h"
#include "devserver/src/rules/SweepRules.h"
#include "devserver/src/rules/TowerRules.h"
#include "devserver/src/zone/BookHandlers.h"
#include "devserver/src/zone/EnterGameHandlers.h"
#include "devserver/src/zone/LoginHandlers.h"
#include "devserver/src/zone/SocialHandlers.h"
#include "devserver/src/zone/WorldChatHandlers.h"
#include "devserver/src/zone/TableHandlers.h"
#include "devserver/src/zone/ZoneNames.h"
#include "devserver/src/zone/ZoneService.h"

#include <memory>

namespace devserver::zone {

void installDefaultRoutes(ZoneService& s) {
  using rules::HubRules;
  // Used where a route has no type number. A servlet can have both kinds, as kNoticeServlet does
  // with notices() and claimMail() for type 1.
  constexpr int kNoType = Server::kNoType;
  // Roads the client opens by an entry of its function-lock table are refused while the role is locked out.
  // Improving equipment is open from the inhibitor screen on, the first of its two screens.
  auto locked = [](const char* name, auto handler) { return rules::FunctionLocks::guard(name, handler); };
  // Turns a handler that takes the service and the call into one that takes only the call. The
  // handler pointer is copied, but the service is captured by reference.
  auto withService = [&s](ServletReply (*handler)(ZoneService&, ServletCall&)) {
    return [&s, handler](ServletCall& call) { return handler(s, call); };
  };

  s.onServlet(servlet::kGetResourceServlet, kNoType, withService(gate::GateHandlers::serverList));
  s.onServlet(servlet::kPlatLoginServlet, kNoType, withService(LoginHandlers::platLogin));
  s.onServlet(servlet::kCheckLoginServlet, kNoType, LoginHandlers::checkLogin);
  s.onServlet(servlet::kNoticeServlet, kNoType, HubRules::notices);
  s.onServlet(servlet::kNoticeServlet, 1, HubRules::claimMail);
  s.onServlet(servlet::kPVEServlet, 1, HubRules::enterExplore);
  // Type numbers are set by the request, not by the order here: 4 goes to the sweep, while its
  // neighbours belong to exploring.
  s.onServlet(servlet::kPVEServlet, 4, rules::SweepRules::sweep);
  s.onServlet(servlet::kPVEServlet, 2, rules::ExploreRules::step);
  s.onServlet(servlet::kPVEServlet, 3, rules::ExploreRules::quit);
  // Types 2 and 5 end in the same step() function, so a change to it affects both requests.
  s.onServlet(servlet::kPVEServlet, 5, rules::ExploreRules::step);
  s.onServlet(servlet::kPVEServlet, 6, rules::StarRules::claim);
  // The types of kRoleBaseServlet belong to several rule classes: 1 and 2 here, 3 and 4 to
  // refills, 6 and 7 to activities, 10 and 12 to recharges, 11 and 13 to fates.
  s.onServlet(servlet::kRoleBaseServlet, 1, HubRules::dailyReward);
  s.onServlet(servlet::kRoleBaseServlet, 2, HubRules::tutorialDone);
  s.onServlet(servlet::kRoleBaseServlet, 3, rules::RefillRules::refillEnergy);
  s.onServlet(servlet::kRoleBaseServlet, 4, rules::RefillRules::refillPkPoint);
  // Not wrapped in locked(), unlike the other three routes of this servlet, so an arena reward
  // does not depend on the "arena" lock.
  s.onServlet(servlet::kCompeteServlet, 4, HubRules::arenaReward);
  s.onServlet(servlet::kCompeteServlet, 1, locked("arena", rules::ArenaRules::opponents));
  s.onServlet(servlet::kCompeteServlet, 2, locked("arena", rules::ArenaRules::challenge));
  s.onServlet(servlet::kCompeteServlet, 6, locked("arena", rules::ArenaRules::boss));
  s.onServlet(servlet::kTaskServlet, 1, rules::QuestRules::list);
  s.onServlet(servlet::kTaskServlet, 2, rules::QuestRules::claimQuest);
  s.onServlet(servlet::kTaskServlet, 3, rules::QuestRules::claimScore);
  s.onServlet(servlet::kVipServlet, 1, HubRules::vipTasks);
  s.onServlet(servlet::kUseItemServlet, kNoType, rules::ItemRules::use);
  // Improving is reached both without a type and with type 2. Both routes carry the same lock,
  // since a guard covers only the route it wraps.
  s.onServlet(servlet::kEnhancedEquipmentServlet, kNoType, locked("inhibitor", rules::EquipRules::improve));
  s.onServlet(servlet::kEnhancedEquipmentServlet, 2, locked("inhibitor", rules::EquipRules::improve));
  // The sell servlet is split by type: 2 sells equipment here, and 1 sells items through ItemRules
  // further down.
  s.onServlet(servlet::kSellServlet, 2, rules::EquipRules::sell);
  // The type decides between two operations on worn equipment: none moves a piece, 1 swaps.
  s.onServlet(servlet::kMoveEquipServlet, kNoType, rules::EquipRules::move);
  s.onServlet(servlet::kMoveEquipServlet, 1, rules::EquipRules::swap);
  s.onServlet(servlet::kCompositeEquipServlet, kNoType, rules::EquipRules::combine);
  s.onServlet(servlet::kRecipeDebrisServlet, 1, locked("rob", rules::PlunderRules::owners));
  s.onServlet(servlet::kRecipeDebrisServlet, 2, locked("rob", rules::PlunderRules::rob));
  s.onServlet(servlet::kRecipeDebrisServlet, 3, locked("rob", rules::PlunderRules::combine));
  s.onServlet(servlet::kRecipeDebrisServlet, 4, locked("rob", rules::PlunderRules::random));
  // Revenge stays open while "rob" is locked; the four routes above it are guarded.
  s.onServlet(servlet::kRecipeDebrisServlet, 5, rules::PlunderRules::revenge);
  s.onServlet(servlet::kChangeFormationServlet, 1, rules::FormationRules::change);
  s.onServlet(servlet::kUpgradeCardServlet, kNoType, rules::CardRules::upgrade);
  s.onServlet(servlet::kCompositeCardServlet, kNoType, rules::CardRules::advance);
  // Buying and wearing share the "heroskin" entry, so they open together.
  s.onServlet(servlet::kBuySkinServlet, kNoType, locked("heroskin", rules::SkinRules::buy));
  s.onServlet(servlet::kMoveSkinServlet, kNoType, locked("heroskin", rules::SkinRules::wear));
  s.onServlet(servlet::kSellServlet, 1, rules::ItemRules::sell);
  s.onServlet(servlet::kPublicServlet, 1, rules::RankRules::bushRanks);
  s.onServlet(servlet::kGiftCodeServlet, kNoType, rules::GiftCodeRules::redeem);
  s.onServlet(servlet::kFBPrizeListServlet, kNoType, rules::FacebookRules::prizeList);
  s.onServlet(servlet::kFBInviteServlet, kNoType, rules::FacebookRules::invite);
  s.onServlet(servlet::kFBGetPrizeServlet, kNoType, rules::FacebookRules::getPrize);
  // poll() and monthlyBonus() sit on the role servlet, while creating an order has a servlet of
  // its own below.
  s.onServlet(servlet::kRoleBaseServlet, 10, rules::RechargeRules::poll);
  s.onServlet(servlet::kRoleBaseServlet, 12, rules::RechargeRules::monthlyBonus);
  // This is the servlet request for entering the game; the channel message kEnterGame is a
  // separate route with its own handler in EnterGameHandlers.
  s.onServlet(servlet::kEnterGameServlet, kNoType, rules::RechargeRules::enterGame);
  s.onServlet(servlet::kPlatCreateOrderServlet, kNoType, rules::RechargeRules::createOrder);
  s.onServlet(servlet::kBuyServlet, kNoType, rules::ShopRules::buy);
  // Type 1 of this servlet, the task list, is registered with HubRules above; claiming a task and
  // rating the game belong to ShopRules.
  s.onServlet(servlet::kVipServlet, 2, rules::ShopRules::claimTask);
  s.onServlet(servlet::kVipServlet, 3, rules::ShopRules::rateGame);
  // Types 1 and 2 give the level and arena rankings, and 3 and 4 the prizes in the same order.
  s.onServlet(servlet::kActivityServlet, 1, rules::RankRules::levelRanks);
  s.onServlet(servlet::kActivityServlet, 2, rules::RankRules::arenaRanks);
  s.onServlet(servlet::kActivityServlet, 3, rules::ActivityRules::levelPrize);
  s.onServlet(servlet::kActivityServlet, 4, rules::ActivityRules::arenaPrize);
  s.onServlet(servlet::kRoleBaseServlet, 6, rules::ActivityRules::refund);
  s.onServlet(servlet::kRoleBaseServlet, 7, rules::ActivityRules::redEnvelope);
  // The types registered here are 1, 3 and 4: the configuration, a single draw and a draw of ten.
  s.onServlet(servlet::kGachaServlet, 1, rules::GachaRules::config);
  s.onServlet(servlet::kGachaServlet, 3, rules::GachaRules::drawOnce);
  s.onServlet(servlet::kGachaServlet, 4, rules::GachaRules::drawTen);
  s.onServlet(servlet::kRoleBaseServlet, 13, rules::FateRules::candidates);
  s.onServlet(servlet::kRoleBaseServlet, 11, rules::FateRules::draw);

  // From here on a route is chosen by its message only, with no type number, and handlers take a
  // ZoneSocketCall.
  s.onZoneSocket(message::kGetGameBaseInfo, TableHandlers::versions);
  s.onZoneSocket(message::kGetGameResource, TableHandlers::download);
  s.onZoneSocket(message::kEnterGame, EnterGameHandlers::enterGame);
  // These two classes register their own messages on the service, so their routes are not listed
  // here.
  SocialHandlers::install(s);
  WorldChatHandlers::install(s);

  // One BossRules object serves all four boss messages, so whatever it keeps between calls is
  // common to them and to all players. Each lambda holds a shared_ptr copy, which keeps the object
  // alive after this function returns, for as long as a route remains.
  auto boss = std::make_shared<rules::BossRules>(s.server());
  // Takes a pointer to a member function, so routes pass &BossRules::name and the call runs on the
  // shared object.
  auto withBoss = [boss](SocketReply (rules::BossRules::*handler)(ZoneSocketCall&)) {
    return [boss, handler](ZoneSocketCall& call) { return ((*boss).*handler)(call); };
  };
  s.onZoneSocket(message::kBossBaseSync, withBoss(&rules::BossRules::baseSync));
  s.onZoneSocket(message::kBossFightInfo, withBoss(&rules::BossRules::fightInfo));
  s.onZoneSocket(message::kBossFight, withBoss(&rules::BossRules::fight));
  s.onZoneSocket(message::kBossWarPower, withBoss(&rules::BossRules::warPower));
  s.onZoneSocket(message::kRoleTopSync, rules::RankRules::roleTops);
  s.onZoneSocket(message::kCardTopSync, rules::RankRules::cardTops);
  // The six tower messages share one object in the same way. A separate object per route would
  // split anything that enter() leaves for fight() or prize().
  auto tower = std::make_shared<rules::TowerRules>();
  s.onZoneSocket(message::kEnterTower, [tower](ZoneSocketCall& call) { return tower->enter(call); });
  s.onZoneSocket(message::kTowerFight, [tower](ZoneSocketCall& call) { return tower->fight(call); });
  s.onZoneSocket(message::kInitTower, [tower](ZoneSocketCall& call) { return tower->init(call); });
  s.onZoneSocket(message::kTowerReset, [tower](ZoneSocketCall& call) { return tower->reset(call); });
  s.onZoneSocket(message::kTowerRevival, [tower](ZoneSocketCall& call) { return tower->revival(call); });
  s.onZoneSocket(message::kTowerGetPrize, [tower](ZoneSocketCall& call) { return tower->prize(call); });
  // Both book handlers are static and read only the calling player, so they need no shared object.
  s.onZoneSocket(message::kGetHandbook, BookHandlers::handbook);
  s.onZoneSocket(message::kGetEquipbook, BookHandlers::equipbook);
  s.onZoneSocket(message::kServerGacha, rules::RollerRules::handle);
}

}  // namespace devserver::zone
