// Servlet requests as the local server gets them over a real connection: the form decoding, the "data" JSON,
// the session query, the servlet and body "type" dispatch and the handlers of the demo world. The first byte
// picks the address (a fixed servlet, or past the fixed ones a target taken from the first line); the rest is
// the body.
#include "devserver/Limits.h"
#include "devserver/src/net/FormCodec.h"
#include "fuzz/DevserverPeer.h"
#include "fuzz/FuzzSupport.h"

#include <json/value.h>

#include <array>
#include <string>

namespace {

struct Address {
  const char* method;
  const char* path;
  bool session;  // the demo role's session goes in the query
};

constexpr std::array<Address, 30> kAddresses = {{
    {"POST", "/gate/GetResourceServlet", false},
    {"POST", "/zone/1/PlatLoginServlet", false},
    {"GET", "/zone/1/CheckLoginServlet", true},
    {"POST", "/zone/1/NoticeServlet", true},
    {"POST", "/zone/1/PVEServlet", true},
    {"POST", "/zone/1/RoleBaseServlet", true},
    {"POST", "/zone/1/CompeteServlet", true},
    {"POST", "/zone/1/TaskServlet", true},
    {"POST", "/zone/1/VipServlet", true},
    {"POST", "/zone/1/UseItemServlet", true},
    {"POST", "/zone/1/EnhancedEquipmentServlet", true},
    {"POST", "/zone/1/SellServlet", true},
    {"POST", "/zone/1/MoveEquipServlet", true},
    {"POST", "/zone/1/CompositeEquipServlet", true},
    {"POST", "/zone/1/RecipeDebrisServlet", true},
    {"POST", "/zone/1/ChangeFormationServlet", true},
    {"POST", "/zone/1/UpgradeCardServlet", true},
    {"POST", "/zone/1/CompositeCardServlet", true},
    {"POST", "/zone/1/BuySkinServlet", true},
    {"POST", "/zone/1/MoveSkinServlet", true},
    {"POST", "/zone/1/PublicServlet", true},
    {"POST", "/zone/1/GiftCodeServlet", true},
    {"POST", "/zone/1/FBPrizeListServlet", true},
    {"POST", "/zone/1/FBInviteServlet", true},
    {"POST", "/zone/1/FBGetPrizeServlet", true},
    {"POST", "/zone/1/BuyServlet", true},
    {"POST", "/zone/1/GachaServlet", true},
    {"POST", "/zone/1/EnterGameServlet", true},
    {"POST", "/zone/1/ActivityServlet", true},
    {"POST", "/zone/1/PlatCreateOrderServlet?plat=andqq&itemId=2&clusterId=0", true},
}};

constexpr int kSessionLost = 5;

// The form decoding on its own: it never makes text longer and never drops a field separator's count.
void checkFormDecoding(const std::string& body) {
  fuzzing::require(devserver::net::percentDecode(body).size() <= body.size());
  std::size_t fields = 0;
  for (const auto& [name, value] : devserver::net::parseForm(body)) {
    fuzzing::require(name.size() + value.size() <= body.size());
    ++fields;
  }
  fuzzing::require(fields <= body.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::keepServerState(argc, argv);
  fuzzing::DevserverPeer::shared();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::DevserverPeer& peer = fuzzing::DevserverPeer::shared();
  std::string body = fuzzing::text(data + 1, size - 1);
  std::string method = "POST";
  std::string target;
  bool servlet = true;
  bool session = false;
  if (data[0] < kAddresses.size()) {
    const Address& a = kAddresses[data[0]];
    method = a.method;
    target = a.path;
    session = a.session;
  } else {
    // A target of the input's own: the path and query parsing, unknown zones and servlets.
    std::size_t end = body.find('\n');
    if (end == std::string::npos) return 0;
    target = body.substr(0, end);
    body.erase(0, end + 1);
    if (target.empty() || target[0] != '/' || target.find_first_of(" \r\t") != std::string::npos) return 0;
    servlet = false;
  }
  checkFormDecoding(body);
  auto withSession = [&] {
    return target + (target.find('?') == std::string::npos ? "?" : "&") + "gsessionId=" + peer.session();
  };
  fuzzing::DevserverPeer::Answer answer = peer.send(method, session ? withSession() : target, body);
  // Every request within the smallest body bound gets an answer (over it the server may close while we write).
  if (body.size() <= devserver::Limits().gateBody) fuzzing::require(answer.status != 0);
  fuzzing::require(answer.status != 500);  // a handler that threw: a member it did not type-check
  if (!servlet || answer.status != 200) return 0;
  Json::Value reply;
  fuzzing::require(fuzzing::jsonObject(answer.body, reply) && reply["errorCode"]["code"].isInt());
  // A body that logged the demo role in again has ended the session the inputs carry: take a new one.
  if (reply["errorCode"]["code"].asInt() == kSessionLost) peer.relogin();
  return 0;
}
