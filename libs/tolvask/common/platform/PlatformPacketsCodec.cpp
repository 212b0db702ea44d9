/*
 * Fills the codec with one prototype for each platform class, so that a type name can be matched
 * to its class. init passes the whole class list to one template, which makes a codec entry from
 * each class's default instance.
 */
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"

#include "libs/tolvask/common/platform/PlatformGameMessages.h"
#include "libs/tolvask/common/platform/PlatformOrderMessages.h"
#include "libs/tolvask/common/platform/PlatformRecords.h"
#include "libs/tolvask/common/platform/PlatformUserMessages.h"
#include "libs/tolvask/common/support/JSONCodec.h"

namespace tolvask {
namespace platform_packets_codec {
namespace {

// The fold over the comma operator makes one put call per class, from left to right, with the name
// taken from the prototype itself.
template <class... M>
void registerAll() {
  (JSONCodec::put(M::default_instance().GetTypeName(), &M::default_instance()), ...);
}

}  // namespace

void init() {
  // A new message or record class has to be added here, or this function gives the codec no
  // prototype for it.
  registerAll<PlatGame, PlatClusterServer, PlatClusterResource, PlatClusterProduct,        //
              CSQ_PlatGameList, CSA_PlatGameList, CSQ_PlatGameRoute, CSA_PlatGameRoute,    //
              CSQ_PlatGameData, CSA_PlatGameData, CSQ_PlatGameServer, CSA_PlatGameServer,  //
              CSQ_PlatGameProduct, CSA_PlatGameProduct, CSQ_PlatUserRegister, CSA_PlatUserRegister, CSQ_PlatUserLogin,
              CSA_PlatUserLogin, CSQ_PlatUserForgetPwd, CSA_PlatUserForgetPwd, CSQ_PlatUserPasswd, CSA_PlatUserPasswd,
              CSQ_PlatUserBind, CSA_PlatUserBind,  //
              CSQ_PlatOrderCreate, CSA_PlatOrderCreate, CSQ_PlatOrderPay, CSA_PlatOrderPay, CSQ_PlatOrderCancel,
              CSA_PlatOrderCancel>();
}

}  // namespace platform_packets_codec
}  // namespace tolvask
