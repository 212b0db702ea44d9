#pragma once

#include "devserver/Types.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

// One socket message as its handler sees it: the envelope's members and the socket it came on.
class SocketCall {
 public:
  using Binder = std::function<void(AccountId)>;

  SocketCall(std::string type, std::optional<std::int64_t> id, std::optional<int> codec, Json::Value data,
             SocketId socket, AccountId account, Binder binder);

  const std::string& type() const { return _type; }
  const std::optional<std::int64_t>& id() const { return _id; }
  const std::optional<int>& codec() const { return _codec; }
  // null when the envelope had none.
  const Json::Value& data() const { return _data; }
  SocketId socket() const { return _socket; }
  // The account the socket is bound to, 0 before binding.
  AccountId account() const { return _account; }
  // Binds the socket to an account, so Server::push and closeSocket reach it; a newer binding wins.
  void bindAccount(AccountId account);

 private:
  std::string _type;
  std::optional<std::int64_t> _id;
  std::optional<int> _codec;
  Json::Value _data;
  SocketId _socket;
  AccountId _account;
  Binder _binder;
};

}  // namespace devserver
