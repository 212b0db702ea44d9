// An account without an e-mail address: it logs in by its name, is offered the binding, and after the binding
// logs in by the bound address.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/devserver/platform/PlatformWire.h"

using devserver_test::PlatformWire;

namespace {

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Json::Value logIn(PlatformWire& wire, const std::string& email, const std::string& password) {
  Json::Value d;
  d["pub_key"] = wire.publicKeyPieces();
  d["game_id"] = 1001;
  d["email"] = email;
  d["password"] = wire.clientProtected(password);
  return wire.post("CSQ_PlatUserLogin", d);
}

}  // namespace

TEST(UnboundAccount, LogsInByItsNameAndTheReplyCarriesNoEMail) {
  PlatformWire wire;
  wire.platform.addNamedAccount("legacy@old.example", "secret1");
  Json::Value reply = logIn(wire, "legacy@old.example", "secret1");
  ASSERT_EQ(reply["error"]["code"].asInt(), 0) << reply.toStyledString();
  EXPECT_EQ(reply["data"]["email"].asString(), "");
  EXPECT_EQ(reply["data"]["account"].asString(), "legacy@old.example");
  EXPECT_EQ(logIn(wire, "legacy@old.example", "wrong99")["error"]["code"].asInt(), 11);
}

TEST(UnboundAccount, AnAccountWithAnEMailDoesNotAnswerToItsNameAsAnAddress) {
  PlatformWire wire;
  wire.platform.addAccount("a@b.c", "secret1");
  wire.platform.addNamedAccount("named@b.c", "secret1");
  // Bind an address to the named account; from then on its name is no address to log in with.
  Json::Value session = logIn(wire, "named@b.c", "secret1")["data"];
  std::string secret = wire.openSecret(session["secret"].asString());
  Json::Value d;
  std::int64_t date = nowMs();
  d["date"] = Json::Int64(date);
  d["game_id"] = 1001;
  d["uin"] = session["uin"];
  d["token"] = session["token"];
  d["email"] = "bound@b.c";
  d["password"] = wire.serverProtected("secret2");
  std::string fields = "1001" + session["uin"].asString() + session["token"].asString() + "" + "bound@b.c" + "" +
                       d["password"].asString();
  d["sign"] = PlatformWire::sign(secret, date, fields);
  Json::Value bound = wire.post("CSQ_PlatUserBind", d);
  ASSERT_EQ(bound["error"]["code"].asInt(), 0) << bound.toStyledString();

  EXPECT_EQ(logIn(wire, "named@b.c", "secret2")["error"]["code"].asInt(), 11);
  Json::Value again = logIn(wire, "bound@b.c", "secret2");
  EXPECT_EQ(again["error"]["code"].asInt(), 0);
  EXPECT_EQ(again["data"]["email"].asString(), "bound@b.c");
}
