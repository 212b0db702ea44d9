#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/StandInScript.h"

namespace platform {

// The Java store helper looking prices up. Asked to, it takes the pending product ids from the native
// "nGetProductIds" (nothing more happens when it gives null or nothing is registered) and hands the result to
// "nOnGotProduct" (static natives), all from its own Java thread. Answering, the result is
// {"products":[{"sku","price"}]} for the asked ids its catalogue knows, in the asked order; failing, an empty
// text; never, no result at all.
class StoreHelperStandIn {
 public:
  static constexpr const char* kStoreHelperClass = "com/corvalt/valemoor/StoreHelper";
  static constexpr const char* kGetProductIds = "nGetProductIds";
  static constexpr const char* kGetProductIdsSignature = "()[Ljava/lang/String;";
  static constexpr const char* kOnGotProduct = "nOnGotProduct";
  static constexpr const char* kOnGotProductSignature = "(Ljava/lang/String;)V";

  using Catalogue = std::map<std::string, std::string>;  // price texts by product id

  explicit StoreHelperStandIn(Catalogue catalogue = {});
  // Joins its thread after the look-ups already on their way.
  ~StoreHelperStandIn();
  StoreHelperStandIn(const StoreHelperStandIn&) = delete;
  StoreHelperStandIn& operator=(const StoreHelperStandIn&) = delete;

  void setReply(StandInReply reply);
  // Starts one look-up on the stand-in's thread and returns at once.
  void lookUp();
  // Returns once every look-up started so far is done.
  void waitIdle();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace platform
