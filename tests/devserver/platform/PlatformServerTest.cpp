/*
 * Runs the platform protocol end to end against a server on a real address. PlatformWire plays the
 * client, making keys, password blocks and signatures with the openssl tool, so the server's
 * cryptography is compared with an independent one. Tests that need a session log in first, open
 * the sealed secret and sign later requests with it. Each test builds its own wire, so accounts,
 * sessions and order numbers start afresh.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "devserver/LogQuery.h"
#include "tests/devserver/platform/PlatformWire.h"
#include "tests/support/OpensslCli.h"

using devserver_test::PlatformWire;
using testing_support::OpensslCli;

namespace {

// Milliseconds since the epoch on the system clock, the unit of the protocol's date fields.
std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct MalformedCase {
  const char* name;
  const char* body;
  bool typed;  // the reply names the CSA_ type of the request
};

// gtest finds this by argument lookup and prints the case name; otherwise it would dump the bytes
// of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// The split is whether the request has a readable type: the first four have none as text, so their
// reply cannot name one. An unknown type is still answered under its own name.
const MalformedCase kMalformed[] = {
    {"NotJson", "not json", false},
    {"Array", "[1]", false},
    {"NoType", R"({"data":{}})", false},
    {"TypeNotText", R"({"type":5,"data":{}})", false},
    {"UnknownType", R"({"type":"CSQ_PlatNothing","data":{}})", true},
    {"DataNotAnObject", R"({"type":"CSQ_PlatGameData","data":[1]})", true},
    {"GameIdNotAnInt", R"({"type":"CSQ_PlatGameData","data":{"game_id":"1001"}})", true},
    {"ClientIdAsText", R"({"type":"CSQ_PlatGameData","data":{"game_id":1001,"client_id":"3"}})", true},
    {"ClientIdAsFraction", R"({"type":"CSQ_PlatGameData","data":{"game_id":1001,"client_id":3.5}})", true},
    {"RouteClientIdAsText", R"({"type":"CSQ_PlatGameRoute","data":{"game_id":1001,"client_id":"3"}})", true},
    {"EmailNotText", R"({"type":"CSQ_PlatUserForgetPwd","data":{"email":5}})", true},
};

// gtest builds a new fixture for each parameter, so every body meets a fresh server.
class MalformedRequest : public testing::TestWithParam<MalformedCase> {
 protected:
  PlatformWire wire;
};

}  // namespace

TEST_P(MalformedRequest, IsCodeOneWithoutData) {
  // Sent as raw text, because post() would wrap the body in valid JSON.
  Json::Value reply = wire.postText(GetParam().body);
  EXPECT_EQ(reply["id"].asInt(), 0);
  EXPECT_EQ(reply["error"]["code"].asInt(), 1) << reply.toStyledString();
  EXPECT_FALSE(reply.isMember("data"));
  EXPECT_EQ(reply.isMember("type"), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Bodies, MalformedRequest, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<MalformedCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST(PlatformServer, GameDataPointsAtTheServersOwnAddresses) {
  PlatformWire wire;
  Json::Value d;
  d["game_id"] = 1001;
  d["client_id"] = 3;
  d["version"] = "1.0.0";
  d["res_date"] = 0;
  Json::Value reply = wire.post("CSQ_PlatGameData", d);
  EXPECT_EQ(reply["type"].asString(), "CSA_PlatGameData");
  EXPECT_EQ(reply["error"]["code"].asInt(), 0);
  // Compared with the url of the running server, so a fixed address in the reply would fail.
  EXPECT_EQ(reply["data"]["master"].asString(), wire.server.url("/gate"));
  EXPECT_EQ(reply["data"]["res_url"].asString(), wire.server.url("/res"));
  EXPECT_TRUE(reply["data"]["need_upgrade"].isBool());
  EXPECT_TRUE(reply["data"]["res_list"].isArray());
  // Only the game id changes from the accepted request, so code 3 is due to the unknown game.
  d["game_id"] = 7;
  reply = wire.post("CSQ_PlatGameData", d);
  EXPECT_EQ(reply["error"]["code"].asInt(), 3);
  EXPECT_FALSE(reply.isMember("data"));
}

TEST(PlatformServer, LogInMadeByTheOpensslToolOpensASession) {
  PlatformWire wire;
  Json::Value session = wire.login("a@b.c", "secret1");
  std::string secret = wire.openSecret(session["secret"].asString());
  // The opened secret is 32 lowercase hex characters; the next check finds any other character.
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(session["uin"].asString().empty());
  EXPECT_FALSE(session["token"].asString().empty());
  EXPECT_EQ(session["email"].asString(), "a@b.c");
  // The session date may differ from the local clock by less than a minute in either direction.
  EXPECT_LT(std::llabs(session["date"].asInt64() - nowMs()), 60000);
}

TEST(PlatformServer, LogInRefusals) {
  PlatformWire wire;
  wire.platform.addAccount("a@b.c", "secret1");
  // Leaves the password block, key pieces and email open, so each attempt below can spoil one of
  // them and keep the others valid.
  auto attempt = [&](const std::string& password, const Json::Value& pieces, const std::string& email) {
    Json::Value d;
    d["pub_key"] = pieces;
    d["game_id"] = 1001;
    d["email"] = email;
    d["password"] = password;
    return wire.post("CSQ_PlatUserLogin", d)["error"]["code"].asInt();
  };
  Json::Value pieces = wire.publicKeyPieces();
  // A wrong password and an unknown email give the same code, so the reply does not tell which one
  // was wrong.
  EXPECT_EQ(attempt(wire.clientProtected("wrong1"), pieces, "a@b.c"), 11);
  EXPECT_EQ(attempt(wire.clientProtected("secret1"), pieces, "nobody@b.c"), 11);
  // What a client sends when its encryption failed: empty text, never an empty password.
  EXPECT_EQ(attempt("", pieces, "a@b.c"), 13);
  // Without pieces there is no client key to open the password block with.
  EXPECT_EQ(attempt(wire.clientProtected("secret1"), Json::Value(Json::arrayValue), "a@b.c"), 13);
  // A password block from another key than the one the request carries.
  PlatformWire other;
  // The block was made with the other wire's private key, but the pieces carry this wire's public
  // key, which cannot open it.
  EXPECT_EQ(attempt(other.clientProtected("secret1"), pieces, "a@b.c"), 13);
  // Pieces encrypted to another server's key.
  EXPECT_EQ(attempt(wire.clientProtected("secret1"), other.publicKeyPieces(), "a@b.c"), 13);
}

TEST(PlatformServer, RegistrationChecksShapeAndUniqueness) {
  PlatformWire wire;
  // Encrypts the key pieces and the password anew for each call, so only the email and password
  // vary.
  auto registration = [&](const std::string& email, const std::string& password) {
    Json::Value d;
    d["pub_key"] = wire.publicKeyPieces();
    d["game_id"] = 1001;
    d["email"] = email;
    d["password"] = wire.clientProtected(password);
    return wire.post("CSQ_PlatUserRegister", d);
  };
  Json::Value ok = registration("new@b.c", "secret1");
  EXPECT_EQ(ok["error"]["code"].asInt(), 0);
  EXPECT_EQ(ok["type"].asString(), "CSA_PlatUserRegister");
  EXPECT_EQ(wire.openSecret(ok["data"]["secret"].asString()).size(), 32u);
  // Same email and password as the account just made: a taken email is refused even when the
  // password fits.
  EXPECT_EQ(registration("new@b.c", "secret1")["error"]["code"].asInt(), 10);
  EXPECT_EQ(registration("no-at-sign", "secret1")["error"]["code"].asInt(), 12);
  // Passwords of 5 and of 21 characters fall outside the accepted length. Both use an address not
  // yet registered, so code 10 cannot get in the way.
  EXPECT_EQ(registration("x@b.c", "12345")["error"]["code"].asInt(), 12);
  EXPECT_EQ(registration("x@b.c", std::string(21, 'p'))["error"]["code"].asInt(), 12);
  EXPECT_TRUE(wire.platform.passwordMatches("new@b.c", "secret1"));
}

// A password change signed by the tool's MD5 over the fields as sent.
TEST(PlatformServer, SignedPasswordChangeIsCheckedInOrder) {
  PlatformWire wire;
  Json::Value session = wire.login("a@b.c", "secret1");
  std::string secret = wire.openSecret(session["secret"].asString());
  // The signature is computed from the parameters given, so a forged token or an old date still
  // comes with a matching signature and is refused for itself alone.
  auto change = [&](const std::string& signSecret, std::int64_t date, const std::string& token) {
    Json::Value d;
    d["game_id"] = 1001;
    d["uin"] = session["uin"];
    d["token"] = token;
    d["old_pwd"] = wire.serverProtected("secret1");
    d["new_pwd"] = wire.serverProtected("secret2");
    d["date"] = Json::Int64(date);
    // Joined in the order game id, uin, token, old and new password. The protected texts are read
    // back from d, because encrypting again with random padding would give other texts than those
    // sent.
    std::string fields = "1001" + session["uin"].asString() + token + d["old_pwd"].asString() + d["new_pwd"].asString();
    d["sign"] = PlatformWire::sign(signSecret, date, fields);
    return wire.post("CSQ_PlatUserPasswd", d)["error"]["code"].asInt();
  };
  std::string token = session["token"].asString();
  EXPECT_EQ(change(secret, nowMs(), "forged"), 20);
  EXPECT_EQ(change("not the secret", nowMs(), token), 21);
  // The date lies 11 minutes back, 660000 ms, and is signed as such, so its age is the only fault.
  EXPECT_EQ(change(secret, nowMs() - 11 * 60 * 1000, token), 22);
  // Checked before the valid change, to show that the three refusals left the old password in
  // place.
  EXPECT_TRUE(wire.platform.passwordMatches("a@b.c", "secret1"));
  EXPECT_EQ(change(secret, nowMs(), token), 0);
  EXPECT_TRUE(wire.platform.passwordMatches("a@b.c", "secret2"));
}

TEST(PlatformServer, OrderSignatureWritesThePriceWithItsPoint) {
  PlatformWire wire;
  Json::Value session = wire.login("a@b.c", "secret1");
  std::string secret = wire.openSecret(session["secret"].asString());
  Json::Value d;
  d["uin"] = session["uin"];
  d["token"] = session["token"];
  d["game_id"] = 1001;
  d["cluster_id"] = 1;
  d["server_id"] = 1;
  d["channel"] = "apple";
  d["product_id"] = 1;
  d["quantity"] = 2;
  d["price"] = 6.0;
  std::int64_t date = nowMs();
  d["date"] = Json::Int64(date);
  // The middle text is game 1001, cluster 1, server 1, channel apple, product 1 and quantity 2 run
  // together. The price 6.0 is signed as "6.", with its point but no zero after it.
  std::string fields = session["uin"].asString() + session["token"].asString() + "100111apple12" + "6.";
  d["sign"] = PlatformWire::sign(secret, date, fields);
  Json::Value reply = wire.post("CSQ_PlatOrderCreate", d);
  EXPECT_EQ(reply["error"]["code"].asInt(), 0) << reply.toStyledString();
  // The first order of a fresh server gets number 1, returned as text.
  EXPECT_EQ(reply["data"]["order_id"].asString(), "1");
}

TEST(PlatformServer, RequestLogShowsNoProtectedValue) {
  PlatformWire wire;
  Json::Value session = wire.login("a@b.c", "secret1");
  for (const auto& entry : wire.server.log().find(devserver::LogQuery::forPath("/json"))) {
    EXPECT_NE(entry.body.find("\"password\":\"«redacted»\""), std::string::npos) << entry.body;
    // The whole list of key pieces is logged as one replacement string, not piece by piece.
    EXPECT_NE(entry.body.find("\"pub_key\":\"«redacted»\""), std::string::npos) << entry.body;
    EXPECT_EQ(entry.json["pub_key"].isArray(), false) << entry.body;
  }
}

TEST(PlatformServer, AHandlerOfTheTestReplacesTheDefault) {
  PlatformWire wire;
  // The wire's constructor has already installed the platform, so a handler set afterwards must
  // still take effect.
  wire.platform.onPlatform("CSQ_PlatUserForgetPwd", [](const devserver::PlatformCall&) {
    return devserver::PlatformReply::error(42, "no mail");
  });
  Json::Value d;
  d["email"] = "a@b.c";
  Json::Value reply = wire.post("CSQ_PlatUserForgetPwd", d);
  EXPECT_EQ(reply["error"]["code"].asInt(), 42);
  EXPECT_EQ(reply["error"]["message"].asString(), "no mail");
  EXPECT_EQ(reply["type"].asString(), "CSA_PlatUserForgetPwd");
  // Stays at 0 because the test's handler ran instead of the default one, not in addition to it.
  EXPECT_EQ(wire.platform.mailsSent(), 0);
}

TEST(PlatformServer, KeyPairCanBeGiven) {
  std::string pem = OpensslCli::generatePrivateKey();
  devserver::PlatformOptions options;
  options.keyPem = pem;
  devserver::PlatformServer platform(options);
  // The tool derives the public key from the same private key, and the PEM texts must agree to the
  // last character.
  EXPECT_EQ(platform.publicKeyPem(), OpensslCli::publicKeyOf(pem));
  // Without a given key the server has one of its own. The size adds up as 27 for the first line,
  // 216 base64 characters with 4 line breaks, and 25 for the last line.
  EXPECT_EQ(devserver::PlatformServer().publicKeyPem().size(), 272u);  // 271 characters and the final newline
}
