/*
 * Runs the two handbook grids over one frame, with a toggle between the books and four filter
 * buttons they share. The layout callback builds both grids and locks the inputs; shortly after
 * the enter transition the hero book is requested, and its reply fills the user data, updates the
 * progress and unlocks the screen. The equipment book follows the same lock, request and reply
 * path on the first toggle. Replies must load the user data before the grids are reloaded, and a
 * failed one leaves the inputs locked except for close.
 */
#include "heroes/handbook/HandbookScene.h"

#include <cmath>

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "heroes/handbook/HandbookNames.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"

namespace {

// Also the length of the button array and the number of lists in the equipment source.
constexpr int kFilters = 4;
constexpr int kBestRarity = 4;  // golden
constexpr int kTransition = 3;
constexpr const char* kRequestTimer = "requestHandbook";

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void enable(engine::TapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

}  // namespace

HandbookScene* HandbookScene::create() { return engine::makeAutoreleased<HandbookScene>(); }

HandbookScene::HandbookScene() {
  _heroSource.setOwner(this);
  _equipSource.setOwner(this);
  _members.add("_heroTableviewNode", &_heroTableviewNode);
  _members.add("_equipTableviewNode", &_equipTableviewNode);
  _members.add("_toggleButton", &_toggleButton);
  _members.add("_toggleButtonHeroLabel", &_toggleButtonHeroLabel);
  _members.add("_toggleButtonEquipLabel", &_toggleButtonEquipLabel);
  for (int i = 0; i < kFilters; ++i) _members.add("_radioButtonHeroItem" + std::to_string(i), &_radioButtonHeroItem[i]);
  _members.add("_heroTitleLabelNode", &_heroTitleLabelNode);
  _members.add("_equipTitleLabelNode", &_equipTitleLabelNode);
  _members.add("_progress", &_progress);
  _members.add("_heroProgress", &_heroProgress);
  _members.add("_heroProgressLabel", &_heroProgressLabel);
  _members.add("_closeButton", &_closeButton);
}

engine::Scene* HandbookScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "HeroesHandbookMenu", HandbookSceneLoader::loader())) scene->addChild(root);
  return scene;
}

// Places the grid over its holder, in the same parent. It is not loaded here: onLayoutLoaded sets
// the filters first and then reloads.
engine::Retained<engine::CellGrid> HandbookScene::makeGrid(engine::Node* holder, engine::CellSource* source,
                                                           engine::CellListener* listener) {
  if (!holder || !holder->parent()) return {};
  engine::Retained<engine::CellGrid> grid(engine::CellGrid::create(source, holder->contentSize()));
  grid->setDirection(engine::ScrollDirection::Vertical);
  grid->setPosition(holder->position());
  grid->setColumns(kColumns);
  grid->setFillOrder(engine::FillOrder::TopDown);
  grid->setListener(listener);
  holder->parent()->addChild(grid.get());
  return grid;
}

void HandbookScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  _heroGrid = makeGrid(_heroTableviewNode, &_heroSource, &_heroSource);
  _equipGrid = makeGrid(_equipTableviewNode, &_equipSource, &_equipSource);
  // The starting state: hero book, filter 0, equipment parts hidden.
  _showingHeroes = true;
  showNode(_toggleButtonEquipLabel, false);
  _activeFilter = 0;
  showNode(_equipTableviewNode, false);
  showNode(_equipTitleLabelNode, false);
  showNode(_equipGrid.get(), false);
  _heroSource.setFilter(ECardFilters::All);
  _equipSource.setFilter(EEquipFilters::Type1);
  if (_heroGrid) _heroGrid->reloadData();
  if (_equipGrid) _equipGrid->reloadData();
  // Everything stays locked, close included, and the hero grid hidden until the hero book's reply.
  setInputsEnabled(false);
  enable(_closeButton, false);
  showNode(_heroGrid.get(), false);
}

void HandbookScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  // Should the transition callback run again, the flag in requestHandbook stops a second request
  // from the same scene.
  after(kRequestTimer, kRequestDelay, [this](float) { requestHandbook(); });
}

void HandbookScene::setInputsEnabled(bool enabled) {
  for (engine::TapItem* item : _radioButtonHeroItem) enable(item, enabled);
  enable(_toggleButton, enabled);
}

// Sends a request with a null body and shows the activity indicator, which replyPasses takes down
// again, whatever the reply.
void HandbookScene::send(const char* type, void (HandbookScene::*reply)(WebSocketDelegate*, JsonResponse*)) {
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  request->setCodec(1);
  request->setData(Json::Value());
  request->setResponseCallback(this, reply);
  WebSocketDelegate::share()->sendJsonRequest(request);
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

void HandbookScene::requestHandbook() {
  if (_handbookRequested) return;
  send(handbook_message::kGetHandbook, &HandbookScene::onHandbookReply);
  _handbookRequested = true;
}

void HandbookScene::requestEquipbook() {
  if (_equipbookRequested) return;
  // The same lock as at the start, close included. It comes after the flag test, since without a
  // request no reply would come to lift it.
  setInputsEnabled(false);
  showNode(_equipGrid.get(), false);
  enable(_closeButton, false);
  send(handbook_message::kGetEquipbook, &HandbookScene::onEquipbookReply);
  _equipbookRequested = true;
}

// Both reply handlers start here and stop on false, before they touch the user data.
bool HandbookScene::replyPasses(JsonResponse* response) {
  GameManager* manager = GameManager::sharedGameManager();
  manager->hideActivityIndicator();
  // The callback holds its own reference to the scene, so the scene is still alive if the message
  // box is confirmed late.
  engine::Retained<HandbookScene> keep(this);
  CallbackHelper* closeUsable = CallbackHelper::create([keep] { enable(keep->_closeButton, true); });
  // A missing response is reported as code -1 with an empty message.
  if (!response) return manager->checkResponseCode(-1, std::string(), closeUsable);
  return manager->checkResponseCode(response->getErrCode(), response->getErrMsg(), closeUsable);
}

void HandbookScene::onHandbookReply(WebSocketDelegate*, JsonResponse* response) {
  if (!replyPasses(response)) return;
  // Has to precede the progress and the reload, which read the best rarities and the cards from
  // the user data.
  User::Self()->LoadFromJson(response->getData());
  updateProgress();
  if (_heroGrid) _heroGrid->reloadData();
  GameManager::sharedGameManager()->launchTutorialFromUI(handbook_tutorial::kHeroBook);
  setInputsEnabled(true);
  // setInputsEnabled has just enabled all four filter buttons; the active one has to be disabled
  // again, so this order matters.
  enable(_radioButtonHeroItem[_activeFilter], false);
  showNode(_heroGrid.get(), true);
  enable(_closeButton, true);
}

void HandbookScene::onEquipbookReply(WebSocketDelegate*, JsonResponse* response) {
  if (!replyPasses(response)) return;
  User::Self()->LoadFromJson(response->getData());
  setInputsEnabled(true);
  enable(_radioButtonHeroItem[_activeFilter], false);
  // Shown again without a look at the current book: the toggle was locked while the request ran,
  // so the equipment book is still in front.
  showNode(_equipGrid.get(), true);
  if (_equipGrid) _equipGrid->reloadData();
  enable(_closeButton, true);
}

// The sum of the best rarities over the highest possible sum: ten heroes with a sum of 20 give 20
// / (4 * 10) = 0.5.
double HandbookScene::progressRatio() const {
  const std::vector<int>& all = _heroSource.getFiters();
  // An empty book has nothing to reach.
  if (all.empty()) return 0;
  long sum = 0;
  for (int id : all) {
    const CardCategoryPrototype* row = DBTableBase<CardCategoryPrototype, int>::findByID(id);
    // The user data is asked by the row's config, or by the id itself if the category has no row.
    sum += User::Self()->getBestRarityOfCard(row ? row->config : id);
  }
  return static_cast<double>(sum) / (kBestRarity * static_cast<double>(all.size()));
}

void HandbookScene::updateProgress() {
  const double ratio = progressRatio();
  // A ratio of 0.5 writes "50" in the label and scales the bar to half its width.
  setLabelText(_heroProgressLabel, std::to_string(static_cast<long>(std::lround(ratio * 100))));
  if (_heroProgress) _heroProgress->setScaleX(static_cast<float>(ratio));
}

void HandbookScene::setToggleButton() {
  _showingHeroes = !_showingHeroes;
  // The casts give the list a single element type; with a CellGrid pointer among Node pointers it
  // would not compile.
  for (engine::Node* node :
       {_toggleButtonHeroLabel, _heroTitleLabelNode, static_cast<engine::Node*>(_heroGrid.get()), _progress})
    showNode(node, _showingHeroes);
  for (engine::Node* node :
       {_toggleButtonEquipLabel, _equipTitleLabelNode, static_cast<engine::Node*>(_equipGrid.get())})
    showNode(node, !_showingHeroes);
}

// The order counts: the toggle shows the equipment grid, and the first request then hides it again
// until its reply. Later toggles send nothing, as the flag is set.
void HandbookScene::onClickToggle(engine::Node*) {
  setToggleButton();
  requestEquipbook();
  GameManager::sharedGameManager()->launchTutorialFromUI(_showingHeroes ? handbook_tutorial::kHeroBook
                                                                        : handbook_tutorial::kEquipBook);
}

// The active button is the disabled one, so it cannot be tapped twice. The old one is enabled
// before _activeFilter changes, while its index is still known.
void HandbookScene::setRadioButton(int filter) {
  if (filter == _activeFilter || filter < 0 || filter >= kFilters) return;
  enable(_radioButtonHeroItem[_activeFilter], true);
  _activeFilter = filter;
  enable(_radioButtonHeroItem[_activeFilter], false);
}

// Both books follow one filter, so a toggle needs no reload: value 2 picks the third equipment
// list even while the heroes are shown.
void HandbookScene::showFilter(int filter) {
  setRadioButton(filter);
  _heroSource.setFilter(static_cast<ECardFilters::Enum>(filter));
  _equipSource.setFilter(static_cast<EEquipFilters::Enum>(filter));
  if (_heroGrid) _heroGrid->reloadData();
  if (_equipGrid) _equipGrid->reloadData();
}

void HandbookScene::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceSceneWithID(kSceneMainMenu, kTransition);
}

engine::ActionBinder::TapHandler HandbookScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickToggle") return [this](engine::Node* sender) { onClickToggle(sender); };
  // Close does the same as home: it replaces the scene with the main menu.
  if (name == "onClickedClose") return [this](engine::Node* sender) { homeClicked(sender); };
  // A name's position is its filter number: "showSavageHeros" stands at 2 and calls showFilter(2).
  // Reordering the names would change what the buttons select.
  static const char* const kFilterSelectors[kFilters] = {"showAllHeros", "showGuardHeros", "showSavageHeros",
                                                         "showMystiqueHeros"};
  for (int i = 0; i < kFilters; ++i)
    if (name == kFilterSelectors[i]) return [this, i](engine::Node*) { showFilter(i); };
  return {};
}

// The target is compared first, so a name meant for another object is not stored in this scene's
// fields.
bool HandbookScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
