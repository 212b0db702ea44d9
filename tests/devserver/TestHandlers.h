#pragma once

#include "devserver/Server.h"

#include <json/value.h>

#include <string>

namespace devserver_test {

// GET /sink answers "ok"; POST /sink answers the body's length.
void addSink(devserver::Server& server);
// CSQ_Echo answers with the request's data; data {"account": n} also binds the socket to account n.
void addEcho(devserver::Server& server);
// {key: value}
Json::Value object(const std::string& key, const Json::Value& value);
// zlib-compressed (RFC 1950), as a client's binary frame.
std::string deflated(const std::string& text);

}  // namespace devserver_test
