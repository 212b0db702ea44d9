// Servlet replies to the screens that post for themselves, through the real screens and the game manager: the
// gacha's configuration and draws, a store purchase, a recharge order, the twisted-fate candidates and draw, the
// mailbox's notices, revenge and mail claim, the lucky roller's channel answers, and the activity bar's
// configuration file and the resource server's activity configuration (the notice picture's package). The first
// byte picks the road; the rest is the body every request of it gets.
#include <json/reader.h>
#include <json/value.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "account/ChannelHelperAndroid.h"
#include "app/GameLoaders.h"
#include "data/DBTableBase.h"
#include "data/NoticeItem.h"
#include "data/PayPrototype.h"
#include "data/StorePrototype.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/base/RefCounted.h"
#include "engine/net/HttpService.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/WsClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tolvask/common/platform/PlatformData.h"
#include "libs/tolvask/common/platform/PlatformGameMessages.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "net/HttpHost.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SceneIds.h"
#include "shop/ActivityNoticeLayer.h"
#include "shop/LotteryScene.h"
#include "shop/LuckyRollerScene.h"
#include "shop/PayScene.h"
#include "shop/StoreBuy.h"
#include "shop/ThingsManager.h"
#include "shop/TwistedFateCard.h"
#include "shop/TwistedFateScene.h"
#include "social/NoticeModel.h"
#include "social/NoticeRewardLayer.h"

namespace {

// What every request gets: a body set per input (the good answers that bring a screen to the road under test
// first, then the input).
std::string& answer() {
  // Allocated once and never deleted, so the reference stays valid even while static objects are
  // destroyed at exit.
  static auto* body = new std::string();
  return *body;
}

// Calls done inside perform, before returning, with status 200 and whatever answer() holds at that
// moment. The address is not looked at, so a road has to set answer() before the step that posts,
// and change it only once the earlier requests have gone out.
class ZoneHttp : public engine::HttpTransport {
 public:
  void perform(engine::HttpRequestData, Done done) override {
    engine::HttpReply reply;
    reply.code = 200;
    reply.body.assign(answer().begin(), answer().end());
    done(std::move(reply));
  }
};

// A channel that never opens: the roller's requests wait and the input is handed to the screen as their answer.
class SilentSocket : public engine::WsTransport {
 public:
  void start(const engine::WsAddress&, const std::vector<std::string>&, Sink) override {}
  void send(std::vector<std::uint8_t>, bool) override {}
  void close() override {}
};

// The manual clock and the stage move by the same sixtieth of a second, so waits measured by
// either one pass together: 60 frames make one second, 120 make two.
void stepFrames(int n) {
  for (int i = 0; i < n; ++i) {
    engine::Clock::advanceSeconds(1.0 / 60);
    engine::Stage::shared().step(1.0f / 60);
  }
}

// Looks only at the direct children of the running scene and returns the first of type T. A screen
// nested deeper, or no running scene, gives null, so callers test the result.
template <class T>
T* onStage() {
  engine::Scene* scene = engine::Stage::shared().running();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

template <class T>
T* open(engine::Scene* scene) {
  engine::Stage::shared().replace(scene);
  // Frames have to pass before the search, because onStage looks in the scene that is running by
  // then.
  stepFrames(3);
  return onStage<T>();
}

// The one entry has the key "1", the same id that gacha passes to requestGacha and
// requestMultiGacha.
constexpr const char* kGachaConfig =
    R"({"errorCode": {"code": 0, "desc": ""}, "storeGacha": {"1": {"price": 1, "freeCount": 1, "curCount": 0,)"
    R"( "coolTimes": 0, "itemId": 180001, "itemNum": 1}}})";
constexpr const char* kCandidates =
    R"({"errorCode": {"code": 0, "desc": ""}, "loginDayReward": ["100001;1", "100002;3", "100003;1", "100004;2",)"
    R"( "100005;1"]})";

// Road 0 gives the input as the configuration itself. Roads 1 and 2 open the screen with the good
// configuration and give the input to a single or a multiple draw.
void gacha(const std::string& input, int road) {
  answer() = road == 0 ? input : kGachaConfig;
  LotteryScene* screen = open<LotteryScene>(LotteryScene::scene());
  if (!screen || road == 0) return stepFrames(3);
  // Swapped only after open has run its frames; set earlier, the input would also answer the
  // configuration request and the draw might never be reached.
  answer() = input;
  if (road == 1) screen->requestGacha(1);
  if (road == 2) screen->requestMultiGacha(1);
  stepFrames(30);
}

void store(const std::string& input) {
  StorePrototype row;
  row.id = 1;
  row.item = 100001;
  row.seat = 1;
  row.price = 10;
  DBTableBase<StorePrototype, int>::addData(row.id, row);
  answer() = input;
  // Holds a reference of its own, so the dialog outlives the click and the following frames even
  // if the reply takes it off the scene.
  engine::Retained<StoreBuy> buy(StoreBuy::make(row));
  if (!buy) return;
  engine::Stage::shared().running()->addChild(buy.get());
  buy->okClicked(nullptr);
  stepFrames(5);
  DBTableBase<StorePrototype, int>::clear();
}

void recharge(const std::string& input) {
  PayPrototype row;
  row.id = 2;
  row.type = 0;
  row.seat = 1;
  row.money = 6;
  row.discount = 1.0f;
  row.coin = 60;
  row.product_ID_google = "google.2";
  DBTableBase<PayPrototype, int>::addData(row.id, row);
  answer() = input;
  // Opened by scene id through the game manager and not by open(). The input is already set, so
  // requests made while the screen opens get it too.
  GameManager::sharedGameManager()->runSceneWithID(kScenePay, kTransitionNone);
  stepFrames(3);
  // A click needs both the pay screen on stage and at least one offer; the row added above is
  // there to supply one.
  if (PayScene* pay = onStage<PayScene>())
    if (!pay->offers().empty()) pay->buyClicked(pay->offers().front());
  stepFrames(5);
  DBTableBase<PayPrototype, int>::clear();
}

void twistedFate(const std::string& input, bool draw) {
  // Without draw the input is the candidates' reply; with it, the good candidates come first and
  // the input answers the draw.
  answer() = draw ? kCandidates : input;
  TwistedFateScene* screen = open<TwistedFateScene>(TwistedFateScene::scene());
  stepFrames(60);
  if (!screen || !draw) return;
  answer() = input;
  // The cards node or the card with tag 1 may be missing, and dynamic_cast turns a missing or
  // different child into null. The action is clicked either way, so a draw without a chosen card
  // is tried as well.
  if (screen->cardsNode())
    if (auto* card = dynamic_cast<TwistedFateCard*>(screen->cardsNode()->childByTag(1))) card->cardClicked(nullptr, 0);
  screen->actionClicked(nullptr);
  stepFrames(60);
}

void mailbox(const std::string& input, int road) {
  answer() = input;
  // The model is held until the function returns, so it is still there for a reply handled during
  // the frames below.
  std::shared_ptr<NoticeModel> model = NoticeModel::make();
  if (road == 0) model->updateNotices();
  if (road == 1) model->revenge(3);
  if (road == 2) {
    Json::Value mail(Json::objectValue);
    mail["id"] = 5;
    mail["type"] = 100;
    mail["status"] = 0;
    mail["parm3"] = "100";
    if (NoticeRewardLayer* layer = NoticeRewardLayer::make(NoticeItem::createFromJson(mail))) {
      // running() is used without a null test here, as in store and activityNotice; this relies on
      // the blank scene that each input puts on stage first.
      engine::Stage::shared().running()->addChild(layer);
      layer->rewardClicked(nullptr);
    }
  }
  stepFrames(5);
  if (road == 0) model->getNoticeItems();
}

void luckyRoller(const std::string& input, int type) {
  LuckyRollerScene* screen = open<LuckyRollerScene>(LuckyRollerScene::scene());
  if (!screen) return;
  screen->setInfo();
  Json::Value envelope;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  // Input that is not JSON ends here, before the request, as there would be no envelope to build
  // an answer from.
  if (!reader->parse(input.data(), input.data() + input.size(), &envelope, &errors)) return;
  // The request goes out first, so the screen is handed the answer in the state it has after
  // asking. SilentSocket never replies, which makes the call below the only answer.
  screen->requestLuckyRoller(type);
  auto* response = new JsonResponse(envelope);
  screen->responseLuckyRoller(WebSocketDelegate::share(), response);
  // Gives up the reference that came with new; from here on the response lives only if the screen
  // retained it.
  response->release();
  stepFrames(120);
}

void activityBar(const std::string& input) {
  const std::string path = fuzzing::scratchDir() + ThingsManager::kFile;
  fuzzing::require(fuzzing::writeFile(path, input));
  engine::Retained<ThingsManager> things(new ThingsManager());
  // Drops the reference that came with new and leaves the Retained as owner.
  things->release();
  things->init();
  for (Thing* thing : things->things()) fuzzing::require(thing != nullptr);
  // The scratch folder is on the search paths, so a file left here could be found by the screens
  // of later inputs.
  std::remove(path.c_str());
}

void activityNotice(const std::string& input) {
  answer() = input;
  if (ActivityNoticeLayer* layer = ActivityNoticeLayer::make(2)) {
    engine::Stage::shared().running()->addChild(layer);
    layer->show();
  }
  stepFrames(5);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  // Time now moves only through stepFrames, so a run does not depend on the real clock. It is not
  // set back between inputs and goes on from where the last one stopped.
  engine::Clock::useManual(1767225600000LL);
  engine::Files& files = engine::Files::shared();
  files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
  files.setWritablePath(fuzzing::scratchDir());
  files.setSearchPaths({fuzzing::scratchDir(), fuzzing::fixturePath("runtime/manager/Json"), "CCBPublish/CCB", ""});
  game_loaders::registerStartupLoaders();
  engine::HttpService::shared().setTransport(std::make_unique<ZoneHttp>());
  // Later code adds children to the running scene directly, so one has to exist from the start.
  engine::Stage::shared().runFirst(engine::Scene::create());
  engine::WsClient::setTransportFactory([] { return std::make_unique<SilentSocket>(); });
  // These two static Java methods are answered by fixed lambdas, so the channel helper gets its
  // flag and account fields without a Java side.
  platform::JavaBridge::shared().installStatic(ChannelHelperAndroid::kJavaClass, "channelFlag", "()Ljava/lang/String;",
                                               [](const platform::JavaArgs&) { return platform::JavaValue("QQ"); });
  platform::JavaBridge::shared().installStatic(
      ChannelHelperAndroid::kJavaClass, "getInfo", "()Ljava/lang/String;", [](const platform::JavaArgs&) {
        return platform::JavaValue(std::string(R"({"openid":"o","openkey":"k","pf":"qq"})"));
      });
  RuntimeLinks& links = RuntimeLinks::shared();
  links.sessionId = [] { return std::string("S"); };
  links.servletUrl = [](const std::string& servlet) { return "http://zone.test/" + servlet + "?gsessionId=S"; };
  links.connectChannel = [] {};
  HttpHost::Host()->setBaseAddress("http://zone.test");
  HttpHost::Host()->setSessionId("S");
  // The resource server of the activity notices; its picture packages are fetched from a port that refuses.
  tolvask::PlatformSdk::shared()->_init("fuzz", "http://127.0.0.1:9", 1001, 1, "1.0.0");
  tolvask::PlatformData* platform = tolvask::PlatformSdk::getData();
  platform->gameData = std::make_unique<tolvask::CSA_PlatGameData>();
  platform->gameData->f_websit = "http://127.0.0.1:9/web";
  platform->gameData->f_cluster_id = 1;
  GameManager::sharedGameManager();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input = fuzzing::text(data + 1, size - 1);
  // The player is shared by all inputs, so it is cleared and loaded from null before the fields
  // are set; loading after them could overwrite them. The funds far exceed the price of 10 in
  // store, so a purchase is not short of coin or gold.
  User::Self()->clear();
  User::Self()->LoadFromJson(Json::Value());
  User::Self()->zoneId = 1;
  User::Self()->roleId = 10002;
  User::Self()->coin = 100000;
  User::Self()->gold = 100000;
  User::Self()->loginDay = 3;
  engine::Stage::shared().replace(engine::Scene::create());
  stepFrames(1);
  // The remainder picks the road, so several byte values lead to the same one. For the roller the
  // quotient picks the type as well: 23 is road 10 with 23 / 13 = 1, type 1, and 75 is road 10
  // with quotient 5, which wraps to type 0.
  switch (data[0] % 13) {
    case 0:
    case 1:
    case 2:
      gacha(input, data[0] % 13);
      break;
    case 3:
      store(input);
      break;
    case 4:
      recharge(input);
      break;
    case 5:
    case 6:
      twistedFate(input, data[0] % 13 == 6);
      break;
    case 7:
    case 8:
    case 9:
      // Subtracting 7 turns cases 7, 8 and 9 into the mailbox roads 0, 1 and 2.
      mailbox(input, data[0] % 13 - 7);
      break;
    case 10:
      luckyRoller(input, (data[0] / 13) % 5);
      break;
    case 11:
      activityBar(input);
      break;
    default:
      activityNotice(input);
      break;
  }
  // A blank scene takes the used screen's place and gets two frames before the pool is drained, so
  // that objects waiting for release go now and do not pile up or reach into the next input.
  engine::Stage::shared().replace(engine::Scene::create());
  stepFrames(2);
  engine::ReleasePool::drainCurrent();
  return 0;
}
