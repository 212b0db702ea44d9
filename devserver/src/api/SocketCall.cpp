/*
 * Carries a socket message and its sender to a handler.
 */
#include "devserver/SocketCall.h"

#include <utility>

namespace devserver {

SocketCall::SocketCall(std::string type, std::optional<std::int64_t> id, std::optional<int> codec, Json::Value data,
                       SocketId socket, AccountId account, Binder binder)
    : _type(std::move(type)),
      _id(id),
      _codec(codec),
      _data(std::move(data)),
      _socket(socket),
      _account(account),
      _binder(std::move(binder)) {}

void SocketCall::bindAccount(AccountId account) {
  // Set before the binder runs; without a binder the change stays within this call.
  _account = account;
  if (_binder) _binder(account);
}

}  // namespace devserver
