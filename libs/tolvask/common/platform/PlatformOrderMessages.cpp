/*
 * Lists the JSON members of the order messages. Requests pass their own fields through
 * withSessionFields, which combines them with those of the signed base class, while the replies
 * list only what they declare.
 */
#include "libs/tolvask/common/platform/PlatformOrderMessages.h"

namespace tolvask {

const std::vector<CSQ_PlatOrderCreate::Field>& CSQ_PlatOrderCreate::fields() {
  // The session members are filled by PlatformSdk::fillSession and signMessage and are not
  // repeated in this list. The combined table is built once, on the first call.
  static const std::vector<Field> kFields = withSessionFields(
      {TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, cluster_id), TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, server_id),
       TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, channel), TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, product_id),
       TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, quantity), TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, price),
       TOLVASK_JSON_KEY(CSQ_PlatOrderCreate, attach)});
  return kFields;
}

const std::vector<CSA_PlatOrderCreate::Field>& CSA_PlatOrderCreate::fields() {
  // A reply is not signed by this client, so its table holds the order id alone.
  static const std::vector<Field> kFields = {TOLVASK_JSON_KEY(CSA_PlatOrderCreate, order_id)};
  return kFields;
}

const std::vector<CSQ_PlatOrderPay::Field>& CSQ_PlatOrderPay::fields() {
  static const std::vector<Field> kFields =
      withSessionFields({TOLVASK_JSON_KEY(CSQ_PlatOrderPay, order_id), TOLVASK_JSON_KEY(CSQ_PlatOrderPay, order_cid),
                         TOLVASK_JSON_KEY(CSQ_PlatOrderPay, pay_type), TOLVASK_JSON_KEY(CSQ_PlatOrderPay, receipt),
                         TOLVASK_JSON_KEY(CSQ_PlatOrderPay, attach)});
  return kFields;
}

const std::vector<CSQ_PlatOrderCancel::Field>& CSQ_PlatOrderCancel::fields() {
  // The order id is the one field a cancellation adds to the session fields.
  static const std::vector<Field> kFields = withSessionFields({TOLVASK_JSON_KEY(CSQ_PlatOrderCancel, order_id)});
  return kFields;
}

}  // namespace tolvask
