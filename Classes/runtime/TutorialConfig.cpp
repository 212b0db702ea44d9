/*
 * Picks the tutorial that a trigger starts and tracks which ones are done. The constructor reads
 * the file into maps keyed by tutorial name, and getTutorialName walks the predicates among them.
 * The done set is fed from two sides: setTutorialDone adds a name and posts it, and
 * loadDoneTutorialsFromJson merges the server's list. A "tutorial-done" condition asks this same
 * shared object, so predicates may run only once it is constructed.
 */
#include "runtime/TutorialConfig.h"

#include <memory>

#include <json/writer.h>

#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"

namespace {

// The type of the servlet request that records a done tutorial.
const int kDoneReportType = 2;

// V is deduced from the table and the fallback alike, so callers pass std::string() and not a
// literal.
template <class V>
V valueOr(const std::map<std::string, V>& table, const std::string& name, V fallback) {
  auto it = table.find(name);
  return it == table.end() ? fallback : it->second;
}

}  // namespace

namespace {
std::unique_ptr<TutorialConfig>& sharedConfig() {
  static std::unique_ptr<TutorialConfig> config;  // read on first use
  return config;
}
}  // namespace

TutorialConfig* TutorialConfig::sharedTutorialConfig() {
  // The constructor is private, which rules out make_unique.
  if (!sharedConfig()) sharedConfig().reset(new TutorialConfig());
  return sharedConfig().get();
}

// Pointers handed out earlier by sharedTutorialConfig dangle after this.
void TutorialConfig::purgeSharedConfig() { sharedConfig().reset(); }

TutorialConfig::TutorialConfig() {
  Json::Value file;
  if (!loadJsonFile(kFile, file) || !file.isObject()) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "%s: missing or not an object; no tutorials", kFile);
    // The object stays in place with empty maps, so the file is not tried again until
    // purgeSharedConfig.
    return;
  }
  load(file);
}

void TutorialConfig::load(const Json::Value& file) {
  for (const std::string& name : file.getMemberNames()) {
    const Json::Value& entry = file[name];
    if (!entry.isObject()) {
      engine::Log::logf(engine::LogLevel::Warn, "game", "%s: tutorial %s is not an object", kFile, name.c_str());
      continue;
    }
    // Only builds the test. Calling it here would re-enter sharedTutorialConfig while its holder
    // is still empty. An entry without "conditions" yields null, which makes the tutorial eligible
    // for every trigger.
    _predicates[name] = tutorial_conditions::makeAll(entry["conditions"]);
    const Json::Value& ccbi = entry["ccbi"];
    _ccbi[name] = ccbi.isString() ? ccbi.asString() : std::string();
    const Json::Value& dialog = entry["dialog"];
    _dialog[name] = dialog.isInt() ? dialog.asInt() : 0;
    const Json::Value& sfx = entry["sfx"];
    if (sfx.isString()) _sfx[name] = sfx.asString();
  }
}

std::string TutorialConfig::getTutorialName(const std::string& trigger) const {
  // The map's order is by bytes, not by number: "1203" is tried before "201". The done check comes
  // first, so a finished tutorial's conditions are not evaluated.
  for (const auto& [name, holds] : _predicates)
    if (!hasDoneTutorial(name) && holds(trigger)) return name;
  return std::string();
}

bool TutorialConfig::hasDoneTutorial(const std::string& name) const {
  // With "group12" in the set, "1203" and "1299" both count as done, even if neither is listed
  // itself.
  return _done.count(name) != 0 || _done.count(calcGroupName(name)) != 0;
}

void TutorialConfig::setTutorialDone(const std::string& name) {
  if (hasDoneTutorial(name)) return;
  // Only the name goes in locally. For "1203" the report reads "1203,group12", and the group
  // enters the set when such a pair is loaded back.
  _done.insert(name);
  sendTutorialDoneMsg(name + "," + calcGroupName(name));
}

void TutorialConfig::sendTutorialDoneMsg(const std::string& text) {
  // Written as JSON and form-encoded, so any text reaches the server as one intact name.
  Json::Value message;
  message["type"] = kDoneReportType;
  message["name"] = text;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(HttpHost::Host()->make(servlet::kRoleBaseServlet, true));
  call->setMethod(engine::HttpMethod::Post);
  call->setBody(servletform::encodeBody("data=" + Json::writeString(writer, message)));
  engine::HttpService::shared().send(call);
}

// Merges without emptying first, so names already held stay until clear() is called. A reply with
// no "tutorial" array changes nothing.
void TutorialConfig::loadDoneTutorialsFromJson(const Json::Value& json) {
  if (!json.isObject()) return;
  const Json::Value& list = json["tutorial"];
  if (!list.isArray()) return;
  // The server lists what was reported, "<name>,<group>": both parts count as done.
  for (const Json::Value& entry : list)
    if (entry.isString())
      for (const std::string& name : split(entry.asString(), ",")) _done.insert(name);
}

void TutorialConfig::clear() { _done.clear(); }

std::string TutorialConfig::getTutorialCcbiFilename(const std::string& name) const {
  return valueOr(_ccbi, name, std::string());
}

int TutorialConfig::getTutorialDialogId(const std::string& name) const { return valueOr(_dialog, name, 0); }

std::string TutorialConfig::getTutorialSFX(const std::string& name) const { return valueOr(_sfx, name, std::string()); }

std::string TutorialConfig::calcGroupName(const std::string& name) {
  // Dividing the digit text by 100 is dropping its last two digits; no number is too long for that.
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  // "000512" leaves "0005" and becomes "group5"; "57" has too few digits, leaves nothing and
  // becomes "group0", which it shares with names that have no leading digits.
  std::string quotient = digits > 2 ? name.substr(0, digits - 2) : std::string();
  std::size_t first = quotient.find_first_not_of('0');
  return "group" + (first == std::string::npos ? std::string("0") : quotient.substr(first));
}
