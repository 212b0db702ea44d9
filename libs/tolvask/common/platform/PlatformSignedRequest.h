#pragma once

#include <initializer_list>
#include <vector>

#include "libs/tolvask/common/support/JSONMessage.h"

namespace tolvask {

// The members every request acting on a platform session carries: the server time, the MD5 signature and
// the session's identity.
template <class D>
class PlatSignedRequest : public JSONMessage<D> {
 public:
  using Field = typename JSONMessage<D>::Field;
  TOLVASK_JSON_FIELD(date)
  TOLVASK_JSON_FIELD(sign)
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(uin)
  TOLVASK_JSON_FIELD(token)

 protected:
  // The table of the shared members followed by the request's own.
  static std::vector<Field> withSessionFields(std::initializer_list<Field> own) {
    std::vector<Field> all = {TOLVASK_JSON_KEY(PlatSignedRequest, date), TOLVASK_JSON_KEY(PlatSignedRequest, sign),
                              TOLVASK_JSON_KEY(PlatSignedRequest, game_id), TOLVASK_JSON_KEY(PlatSignedRequest, uin),
                              TOLVASK_JSON_KEY(PlatSignedRequest, token)};
    all.insert(all.end(), own);
    return all;
  }
};

}  // namespace tolvask
