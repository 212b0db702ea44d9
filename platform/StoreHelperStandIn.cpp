/*
 * Plays a price look-up through the registered natives on a thread of its own. Each look-up is one
 * posted piece of work: it fetches the product ids from one native, builds the result text from
 * the catalogue and passes it to a second native. The caller's side fixes the reply, while the
 * catalogue is read on the thread.
 */
#include "platform/StoreHelperStandIn.h"

#include <json/value.h>
#include <json/writer.h>

#include <vector>

#include "platform/JavaNatives.h"
#include "platform/JavaThread.h"

namespace platform {
namespace {

const char kLookUp[] = "lookUp";

// Plain ASCII (other characters escaped), so the same bytes in modified UTF-8.
std::string productsText(const std::map<std::string, std::string>& catalogue, const std::vector<std::string>& ids) {
  // Starting as an array gives {"products":[]} when the catalogue knows none of the ids; a default
  // value would be written as null.
  Json::Value products(Json::arrayValue);
  for (const std::string& id : ids) {
    auto it = catalogue.find(id);
    if (it == catalogue.end()) continue;
    Json::Value row;
    row["sku"] = id;
    row["price"] = it->second;
    products.append(row);
  }
  Json::Value root;
  root["products"] = products;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, root);
}

}  // namespace

struct StoreHelperStandIn::State {
  std::map<std::string, std::string> catalogue;
  StandInScript replies;
  JavaThread thread;  // last: joined first, while the rest is still there
};

StoreHelperStandIn::StoreHelperStandIn(Catalogue catalogue) : _state(std::make_unique<State>()) {
  // The thread already runs, but nothing is posted before the constructor ends, so this write
  // meets no reader.
  _state->catalogue = std::move(catalogue);
}

StoreHelperStandIn::~StoreHelperStandIn() = default;

void StoreHelperStandIn::setReply(StandInReply reply) { _state->replies.setReply(kLookUp, reply); }

void StoreHelperStandIn::lookUp() {
  // Read here rather than in the posted work, so a later setReply does not change a look-up
  // already queued.
  StandInReply reply = _state->replies.replyOf(kLookUp);
  const State* s = _state.get();  // the thread is joined before the state goes
  _state->thread.post([s, reply](FakeJniEnv& fake) {
    JavaNatives& natives = JavaNatives::shared();
    jclass helper = fake.findClass(kStoreHelperClass);
    auto ids = natives.call(fake.env(), kStoreHelperClass, helper, kGetProductIds, kGetProductIdsSignature);
    if (!ids || !ids->l) return;  // none pending
    std::vector<std::string> asked;
    for (jobject id : fake.elementsOf(ids->l)) asked.push_back(fake.bytesOf(static_cast<jstring>(id)));
    // Checked after the ids are fetched, so even a silent look-up calls the first native.
    if (reply == StandInReply::Never) return;
    std::string text = reply == StandInReply::Answer ? productsText(s->catalogue, asked) : std::string();
    natives.call(fake.env(), kStoreHelperClass, helper, kOnGotProduct, kOnGotProductSignature,
                 {javaObject(fake.string(text))});
  });
}

void StoreHelperStandIn::waitIdle() { _state->thread.waitIdle(); }

}  // namespace platform
