/*
 * Declares the messages that create, pay and cancel an order. The order id from the create reply
 * is what the later two requests name. Requests derive from PlatSignedRequest, which supplies the
 * game id, uin, token, date and signature members; replies are plain messages.
 */
#pragma once

#include <string>
#include <vector>

#include "libs/tolvask/common/platform/PlatformSignedRequest.h"

namespace tolvask {

// A signed payment order for a product on a server of the cluster.
class CSQ_PlatOrderCreate : public PlatSignedRequest<CSQ_PlatOrderCreate> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatOrderCreate";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(cluster_id)
  TOLVASK_JSON_FIELD(server_id)
  TOLVASK_JSON_FIELD(channel)
  TOLVASK_JSON_FIELD(product_id)
  TOLVASK_JSON_FIELD(quantity)
  TOLVASK_JSON_FIELD(price)
  TOLVASK_JSON_FIELD(attach)
};

// Its order id reaches the delegate through PlatformSdk::onCreateOrder, which passes an empty text
// when this payload is absent.
class CSA_PlatOrderCreate : public JSONMessage<CSA_PlatOrderCreate> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatOrderCreate";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(order_id)
};

// A signed payment of an order with the store's receipt.
class CSQ_PlatOrderPay : public PlatSignedRequest<CSQ_PlatOrderPay> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatOrderPay";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(order_id)
  TOLVASK_JSON_FIELD(order_cid)
  TOLVASK_JSON_FIELD(pay_type)
  TOLVASK_JSON_FIELD(receipt)
  TOLVASK_JSON_FIELD(attach)
};

// Has no fields: the outcome of a payment is read from the packet's code and message.
class CSA_PlatOrderPay : public JSONMessage<CSA_PlatOrderPay> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatOrderPay";
};

// A signed cancellation of an order.
class CSQ_PlatOrderCancel : public PlatSignedRequest<CSQ_PlatOrderCancel> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatOrderCancel";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(order_id)
};

// Like the payment reply, it exists as a type without content, and the packet's code tells the
// outcome.
class CSA_PlatOrderCancel : public JSONMessage<CSA_PlatOrderCancel> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatOrderCancel";
};

}  // namespace tolvask
