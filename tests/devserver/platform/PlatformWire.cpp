/*
 * Acts as a client of the platform server, with its own RSA key pair and the openssl command line
 * tool for all cryptography. The constructor makes the keys and attaches the platform to the HTTP
 * server. Requests go through post() and postText(), which hand back the parsed reply, while the
 * protecting helpers prepare the values that login() and the tests put into them.
 */
#include "tests/devserver/platform/PlatformWire.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "tests/devserver/HttpProbe.h"
#include "tests/support/OpensslCli.h"

using testing_support::OpensslCli;

namespace devserver_test {
namespace {

// Text that is not JSON gives a null value, so callers see a reply without members.
Json::Value parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &v, &errors)) return Json::Value();
  return v;
}

// Joins the base64 lines between the PEM header and footer into one string without line breaks.
std::string bareBody(const std::string& pem) {
  std::string body;
  std::size_t start = pem.find('\n') + 1;
  std::size_t end = pem.find("-----END");
  for (char c : pem.substr(start, end - start))
    if (c != '\n' && c != '\r') body += c;
  return body;
}

}  // namespace

// The public key is derived from clientPrivate, so the class must declare that member first;
// members are initialised in declaration order.
PlatformWire::PlatformWire()
    : clientPrivate(OpensslCli::generatePrivateKey()), clientPublic(OpensslCli::publicKeyOf(clientPrivate)) {
  platform.install(server.server());
}

Json::Value PlatformWire::postText(const std::string& body) {
  HttpResult r = HttpProbe::post(server.url(devserver::PlatformServer::kPath), body);
  // Protocol errors also arrive with status 200; their code is in the body.
  EXPECT_EQ(r.status, 200);
  return parse(r.body);
}

Json::Value PlatformWire::post(const std::string& type, const Json::Value& data) {
  Json::Value root;
  root["type"] = type;
  root["data"] = data;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return postText(Json::writeString(writer, root));
}

Json::Value PlatformWire::publicKeyPieces() {
  std::string body = bareBody(clientPublic);
  EXPECT_EQ(body.size(), 216u);
  Json::Value pieces(Json::arrayValue);
  // A 1024-bit RSA block has 128 bytes and PKCS #1 v1.5 padding takes 11, leaving 117. The 216
  // characters therefore become two pieces, of 117 and 99.
  for (std::size_t at = 0; at < body.size(); at += 117) pieces.append(serverProtected(body.substr(at, 117)));
  return pieces;
}

// Made with the client's private key, so the server can open it with the public key sent as
// pieces.
std::string PlatformWire::clientProtected(const std::string& text) {
  return OpensslCli::base64(OpensslCli::rsa("-sign", clientPrivate, false, text));
}

// Encrypted to the platform's public key, so only the holder of its private key can read it.
std::string PlatformWire::serverProtected(const std::string& text) {
  return OpensslCli::base64(OpensslCli::rsa("-encrypt", platform.publicKeyPem(), true, text));
}

std::string PlatformWire::openSecret(const std::string& sealed) {
  return OpensslCli::rsa("-decrypt", clientPrivate, false, OpensslCli::unbase64(sealed));
}

std::string PlatformWire::sign(const std::string& secret, std::int64_t date, const std::string& fields) {
  // The fields are hashed first, and their hex digest is then hashed behind the secret and the
  // date.
  return OpensslCli::md5Hex(secret + std::to_string(date) + OpensslCli::md5Hex(fields));
}

Json::Value PlatformWire::login(const std::string& email, const std::string& password) {
  // The account must exist before the request is sent, so callers need not add it.
  platform.addAccount(email, password);
  Json::Value d;
  d["pub_key"] = publicKeyPieces();
  d["game_id"] = 1001;
  d["email"] = email;
  d["password"] = clientProtected(password);
  Json::Value reply = post("CSQ_PlatUserLogin", d);
  EXPECT_EQ(reply["error"]["code"].asInt(), 0) << reply.toStyledString();
  return reply["data"];
}

}  // namespace devserver_test
