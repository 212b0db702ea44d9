/*
 * Runs servers one after another on the same state folder and checks what the later one finds
 * there. A first server takes logins and changes and goes out of scope, then the test reads,
 * damages or adds files, and the next server loads the result. The folder is the only thing the
 * servers share, so whatever survives has passed through accounts.json, the player files or
 * journal.log. The order matters: files are edited only when no server is running on them.
 */
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <json/writer.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using devserver_test::ScratchDir;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// The fixture world plus a state folder. Calling this twice with the same ScratchDir is what makes
// a restart, so the directory has to outlive both servers.
devserver::ServerOptions stateOptions(const ScratchDir& dir) {
  devserver::ServerOptions options = LoopbackServer::fixtureOptions("world");
  options.stateDir = dir.path();
  return options;
}

// Opens a new socket for a session that is already logged in and returns the data of the enter
// game reply.
Json::Value enterGame(LoopbackServer& server, const std::string& session) {
  ZoneSocket socket(server);
  socket.init(session);
  return socket.request("CSQ_EnterGame", 2)["data"];
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next server starts.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(Persistence, StateSurvivesARestart) {
  ScratchDir dir;
  std::int64_t role = 0;
  {
    // The block ends the server's life before the files are looked at; the client is declared
    // after it and so goes first.
    LoopbackServer server(stateOptions(dir));
    ZoneClient client(server);
    ASSERT_EQ(ZoneClient::code(client.login("fresh", "token-of-fresh")), 16);
    role = client.role;
    // Type 2 stores a tutorial step and type 1 claims the daily reward; both are looked for again
    // after the restart.
    client.post("RoleBaseServlet", "data={\"type\":2,\"name\":\"hub,group1\"}");
    ASSERT_EQ(ZoneClient::code(client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}")), 0);
  }
  std::ifstream accounts(dir.path() / "accounts.json");
  std::string stored((std::istreambuf_iterator<char>(accounts)), {});
  EXPECT_NE(stored.find("fresh"), std::string::npos);
  EXPECT_EQ(stored.find("token-of-fresh"), std::string::npos) << "tokens are kept as salted hashes";
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "players" / (std::to_string(role) + ".json")));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    // A finished write leaves no temporary file behind, in the root or in players.
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }

  LoopbackServer again(stateOptions(dir));
  ZoneClient client(again);
  // A wrong token gets 11 instead of 16, so the account itself was read back and its token is
  // still checked.
  EXPECT_EQ(ZoneClient::code(client.login("fresh", "wrong")), 11);
  EXPECT_EQ(ZoneClient::code(client.login("fresh", "token-of-fresh")), 0) << "the role is known";
  EXPECT_EQ(client.role, role);
  Json::Value data = enterGame(again, client.session);
  EXPECT_EQ(data["tutorial"][0].asString(), "hub,group1");
  // 1600 in total, so logging in again on the same day has not paid the login reward twice.
  EXPECT_EQ(data["role"]["gold"].asInt(), 1000 + 100 + 500) << "template, login reward, daily reward";
  EXPECT_EQ(data["role"]["dailyReward"][0].asInt(), 1) << "still claimed today";
  EXPECT_TRUE(data.isMember("drop")) << "today's login reward still waited for an enter game";
  ZoneClient other(again);
  other.login("another", "t");
  // Role ids handed out before the restart are not given to new accounts.
  EXPECT_NE(other.role, role);
}

TEST(Persistence, TheFirstChangeIsWrittenWithoutWaitingForStop) {
  ScratchDir dir;
  LoopbackServer server(stateOptions(dir));
  ZoneClient client(server);
  client.login("fresh", "t");
  // Checked while the server is still running, so the file cannot come from the shutdown.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "accounts.json"));
}

TEST(Persistence, ACorruptPlayerFileIsMovedAsideAndTheSeedUsed) {
  ScratchDir dir;
  std::int64_t role = 0;
  {
    LoopbackServer server(stateOptions(dir));
    ZoneClient client(server);
    client.login("demo", "demo-token");
    role = client.role;
    // Claiming a reward changes the role's gold, so the seed value of 5000 at the end shows that
    // the stored state was dropped.
    client.post("RoleBaseServlet", "data={\"type\":1,\"id\":1}");
  }
  auto file = dir.path() / "players" / (std::to_string(role) + ".json");
  // JSON cut off in the middle, which cannot be parsed at the next start.
  write(file, "{\"role\": ");
  LoopbackServer again(stateOptions(dir));
  // The damaged file is kept under a numbered name, and this is done during start, before any
  // client asks for the role.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "players" / (std::to_string(role) + ".json.corrupt-1")));
  ZoneClient client(again);
  EXPECT_EQ(ZoneClient::code(client.login("demo", "demo-token")), 0);
  EXPECT_EQ(client.role, role);
  EXPECT_EQ(client.get("CheckLoginServlet")["role"]["gold"].asInt(), 5000) << "the seed's";
}

TEST(Persistence, ACorruptAccountsFileIsMovedAsideWithoutReusingStoredRoles) {
  ScratchDir dir;
  std::int64_t role = 0;
  {
    LoopbackServer server(stateOptions(dir));
    ZoneClient client(server);
    client.login("fresh", "t");
    role = client.role;
  }
  write(dir.path() / "accounts.json", "[1, 2");
  LoopbackServer again(stateOptions(dir));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "accounts.json.corrupt-1"));
  ZoneClient client(again);
  EXPECT_EQ(ZoneClient::code(client.login("fresh", "t")), 16) << "the account is new again";
  // With the accounts gone, the ids of the stored player files still count. A new account that got
  // an old id would otherwise take over that player's state.
  EXPECT_GT(client.role, role) << "a stored player keeps its id";
}

TEST(Persistence, TheJournalIsLaidOverTheFilesAtStart) {
  ScratchDir dir;
  std::int64_t role = 0;
  {
    LoopbackServer server(stateOptions(dir));
    ZoneClient client(server);
    ASSERT_EQ(ZoneClient::code(client.login("fresh", "token-of-fresh")), 16);
    role = client.role;
  }
  // What a killed server leaves: changes in the journal that its files never got, the last one cut short.
  const std::string file = "players/" + std::to_string(role) + ".json";
  std::ifstream in(dir.path() / file);
  std::string stored((std::istreambuf_iterator<char>(in)), {});
  // The journal record carries a player's whole content, so the test starts from the stored form
  // and changes only the gold.
  std::optional<Json::Value> player = ZoneClient::parse(stored);
  ASSERT_TRUE(player);
  (*player)["role"]["gold"] = 4321;
  Json::Value record(Json::objectValue);
  record["file"] = file;
  record["content"] = *player;
  Json::Value outside = record;
  outside["file"] = "../escaped.json";
  // Without indentation the writer puts a record on one line, and the journal holds one record per
  // line.
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  // The first record is complete and ends in a newline; the second stops inside its content, like
  // a write that was interrupted.
  write(dir.path() / "journal.log",
        Json::writeString(compact, record) + "\n" + R"({"file":"players/1.json","content":{"ro)");

  LoopbackServer again(stateOptions(dir));
  EXPECT_EQ(again->run([&](devserver::World& w) { return w.player(role)->roleInt("gold"); }), 4321);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "journal.log")) << "laid over and gone";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "players" / "1.json")) << "the cut-off record is left out";
  // The first server has to let go of the folder before a new journal is written and another
  // server is started on it.
  again.stop();

  // A record naming a file outside the state folder's own names ends the reading there.
  write(dir.path() / "journal.log", Json::writeString(compact, outside) + "\n");
  LoopbackServer third(stateOptions(dir));
  // "../escaped.json" taken from the state folder would land in its parent, so that is where the
  // test looks.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped.json"));
}
