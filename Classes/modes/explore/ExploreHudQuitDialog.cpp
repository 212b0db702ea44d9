/*
 * Carries out the two answers to the quit question. Cancel removes the dialog and schedules the
 * opener's callback; OK posts a request and waits for recv, which either leaves the map or shows
 * the refusal. A flag spans the time between post and reply, so further taps on OK are ignored
 * meanwhile.
 */
#include "modes/explore/ExploreHudQuitDialog.h"

#include <json/json.h>

#include <vector>

#include "base/GameNames.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "modes/explore/ExploreCompletion.h"
#include "modes/explore/ExplorePosts.h"
#include "runtime/GameManager.h"

namespace {

constexpr const char* kLogTag = "explore";

}  // namespace

ExploreHudQuitDialog::ExploreHudQuitDialog() {
  _members.add("_okButton", &_okButton);
  _members.add("_cancelButton", &_cancelButton);
}

ExploreHudQuitDialog* ExploreHudQuitDialog::create() { return engine::makeAutoreleased<ExploreHudQuitDialog>(); }

// Clears the callback, so setCallback has to come after init.
bool ExploreHudQuitDialog::init() {
  if (!DialogLayer::init()) return false;
  _cancelCallback.reset();
  _requesting = false;
  return true;
}

void ExploreHudQuitDialog::cancelClicked(engine::Node*, int) {
  // Removal from the parent may drop the last reference; this one keeps the dialog alive while its
  // callback is still read.
  engine::Retained<ExploreHudQuitDialog> keep(this);
  removeFromParent(true);
  // Moved out, so a second cancel finds nothing left to schedule.
  engine::Retained<CallbackHelper> callback = std::move(_cancelCallback);
  if (callback) callback->scheduleOnce();
}

void ExploreHudQuitDialog::okClicked(engine::Node*, int) {
  if (_requesting) return;
  // Set before sending, so that recv is sure to clear it afterwards and not before.
  _requesting = true;
  const std::string body = "data={\"type\":3}";
  explore_posts::send(
      servlet::kPVEServlet, body, "", this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

void ExploreHudQuitDialog::recv(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<ExploreHudQuitDialog> keep(this);
  // Cleared before the reply is read, so OK works again even after an unreadable one.
  _requesting = false;
  GameManager* gm = GameManager::sharedGameManager();
  Json::Value reply;
  if (!explore_posts::readDialogReply(response, reply)) return;
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "Quit resp: %s", reply.toStyledString().c_str());
  // Runs ahead of the error check, so user data sent along with a refusal is taken over too.
  User::Self()->LoadFromJson(reply);
  const Json::Value& code = reply["errorCode"]["code"];
  // A missing or non-integer code counts as agreement. Code 0 leaves the map; code 5 with desc
  // "Busy" shows "Busy" and keeps the dialog.
  if (!code.isInt() || code.asInt() == 0) {
    quit();
    return;
  }
  const Json::Value& desc = reply["errorCode"]["desc"];
  gm->showMessageBox(desc.isString() ? desc.asString() : std::string());
}

// Does not run the cancel callback: the map is being left, so the HUD's buttons are not given
// back.
void ExploreHudQuitDialog::quit() {
  engine::Retained<ExploreHudQuitDialog> keep(this);
  removeSelfFromParent();
  GameManager* gm = GameManager::sharedGameManager();
  ExploreCompletion::leave(gm->getCurrentMapId(), gm->getCurrentRegionId(), false);
}

// The handlers hold the dialog by plain pointer. A foreign target or unknown name gives an empty
// one.
engine::ActionBinder::ButtonHandler ExploreHudQuitDialog::bindButton(engine::RefCounted* target,
                                                                     const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "okClicked") return [this](engine::Node* sender, int events) { okClicked(sender, events); };
  if (name == "cancelClicked") return [this](engine::Node* sender, int events) { cancelClicked(sender, events); };
  return {};
}

bool ExploreHudQuitDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
