/*
 * Runs the built server program as a child process and checks it from outside: its exit codes, its
 * output and the files it leaves behind. A test spawns the program with a scratch state folder,
 * polls the port file to learn where it listens, talks HTTP to it, then signals it and collects
 * the exit code. Restart tests use the same scratch folder twice, so what the second run knows
 * must have come from disk. A started child has to be signalled and waited for, or it outlives its
 * test.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/ScratchDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using devserver_test::HttpProbe;
using devserver_test::ScratchDir;

// POSIX leaves this declaration to the program; spawnServer hands it on so that the child inherits
// the test's environment.
extern char** environ;

namespace {

// Starts the program with its standard output sent to a file and gives back its pid without
// waiting for it to be ready; -1 when the spawn fails. Callers must check the pid before using it,
// since kill with -1 would signal far more than one process.
pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& output) {
  std::vector<std::string> all = {DEVSERVER_RUN_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, which must neither grow nor go away before the
  // spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC empties the file, so a second run in the same folder does not show the first one's
  // output. Standard error is left as inherited.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Blocks with no time limit until the child ends and reaps it. An exit by signal gives -1, so a
// test that expects 0 after SIGTERM also proves that the program handled the signal and returned
// by itself.
int waitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fixture(const std::string& name = "static") {
  return std::string(VALEMOOR_FIXTURES_DIR) + "/devserver/" + name;
}

// The port the program wrote, once it is there (and `also` exists, when given); empty on time-out.
std::string waitPort(const std::filesystem::path& portFile, const std::filesystem::path& also = {}) {
  std::string port;
  // At most 500 rounds of 10 ms, about 5 seconds. A port file that exists but is still empty
  // leaves `port` empty, so the loop reads it again.
  for (int i = 0; i < 500 && (port.empty() || (!also.empty() && !std::filesystem::exists(also))); ++i) {
    if (std::filesystem::exists(portFile)) port = readFile(portFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Cuts the trailing newline: "8080\n" is erased from index 4. For an empty string
  // find_last_not_of gives npos, and npos + 1 wraps to 0, which erases nothing.
  port.erase(port.find_last_not_of("\n") + 1);
  return port;
}

// The zone-login reply's code for a channel account, from a program on `port`.
int zoneLogin(const std::string& port, const std::string& form) {
  auto reply = HttpProbe::post("http://127.0.0.1:" + port + "/zone/1/PlatLoginServlet", form);
  // Searches the text instead of parsing it; the 7 below is the length of the searched key with
  // its quotes and colon, and atoi stops at the first character after the number. A reply without
  // a code gives -1, which no test takes as success.
  std::size_t at = reply.body.find("\"code\":");
  return at == std::string::npos ? -1 : std::atoi(reply.body.c_str() + at + 7);
}

// Starts the program on the world fixture, its state folder in `dir`; the port, empty when it did not come up.
std::string startWorld(const ScratchDir& dir, pid_t& pid) {
  auto portFile = dir.path() / "port";
  // A restart reuses the folder. Left in place, the old file would satisfy waitPort at once with
  // the port of the process that is gone.
  std::filesystem::remove(portFile);
  pid = spawnServer(
      {"--data", fixture("world"), "--state", (dir.path() / "state").string(), "--port-file", portFile.string()},
      dir.path() / "out.txt");
  return pid > 0 ? waitPort(portFile) : std::string();
}

}  // namespace

TEST(Program, ServesTheDataFolderAndStopsOnSigterm) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto output = dir.path() / "out.txt";
  pid_t pid = spawnServer(
      {"--data", fixture(), "--state", (dir.path() / "state").string(), "--port-file", portFile.string()}, output);
  ASSERT_GT(pid, 0);
  std::string port = waitPort(portFile);
  ASSERT_FALSE(port.empty());
  std::string base = "http://127.0.0.1:" + port;

  auto health = HttpProbe::get(base + "/_dev/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, "{\"status\":\"ok\"}");
  EXPECT_EQ(HttpProbe::get(base + "/img/hero.png").header("content-type").value_or(""), "image/png");

  // The output file is read after the exit, when the program has nothing more to write to it.
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
  EXPECT_NE(readFile(output).find("listening " + base + "\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "state"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "port.tmp"));
}

TEST(Program, WritesThePlatformKeyAndAnswersThePlatform) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto keyFile = dir.path() / "platform.pem";
  pid_t pid = spawnServer({"--data", fixture(), "--state", (dir.path() / "state").string(), "--port-file",
                           portFile.string(), "--key-file", keyFile.string()},
                          dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  // Waits for the key file as well as the port, since the test reads it next.
  std::string port = waitPort(portFile, keyFile);
  ASSERT_FALSE(port.empty());
  // rfind from position 0 matches at the very start or not at all, so this is a prefix check.
  EXPECT_EQ(readFile(keyFile).rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  auto reply =
      HttpProbe::post("http://127.0.0.1:" + port + "/json", R"({"type":"CSQ_PlatGameData","data":{"game_id":1001}})");
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("\"master\""), std::string::npos) << reply.body;
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
}

// The same login is sent to two runs over one state folder. The first run answers 16 for the
// unknown visitor, the second 0, and it can know the role only from what the first run saved.
TEST(Program, ServesTheWorldAndKeepsItsStateAcrossARestart) {
  ScratchDir dir;
  pid_t pid = 0;
  std::string port = startWorld(dir, pid);
  ASSERT_FALSE(port.empty());
  auto gate = HttpProbe::post("http://127.0.0.1:" + port + "/gate/GetResourceServlet", "chartName=server_list");
  EXPECT_NE(gate.body.find("\"address\":\"http://127.0.0.1:" + port + "/zone/1\""), std::string::npos) << gate.body;
  EXPECT_EQ(zoneLogin(port, "uid=visitor&token=v"), 16);
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "state" / "accounts.json"));

  // The second run may listen elsewhere, so the port is taken anew.
  port = startWorld(dir, pid);
  ASSERT_FALSE(port.empty());
  EXPECT_EQ(zoneLogin(port, "uid=visitor&token=v"), 0) << "the role is known after the restart";
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
}

TEST(Program, ServesTheControlRouteWithTheTokenOfItsFileOnly) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto tokenFile = dir.path() / "control-token";
  // The spaces and the newline are deliberate: the header below carries the bare token and still
  // has to match.
  std::ofstream(tokenFile) << "  a-token-of-the-run  \n";
  std::vector<std::string> args = {
      "--data",          fixture("world"),       "--state",         (dir.path() / "state").string(), "--port-file",
      portFile.string(), "--control-token-file", tokenFile.string()};
  pid_t pid = spawnServer(args, dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  std::string port = waitPort(portFile);
  ASSERT_FALSE(port.empty());
  std::string url = "http://127.0.0.1:" + port + "/_dev/recharge";
  HttpProbe::Options withToken;
  withToken.headers = {"X-Control-Token: a-token-of-the-run"};
  HttpProbe::Options otherToken;
  otherToken.headers = {"X-Control-Token: another"};
  // A missing and a wrong token both give 403. The third post has the right token but lacks the
  // row, and its 400 shows that the token is checked before the form.
  EXPECT_EQ(HttpProbe::post(url, "role=1&row=1").status, 403);
  EXPECT_EQ(HttpProbe::post(url, "role=1&row=1", otherToken).status, 403);
  EXPECT_EQ(HttpProbe::post(url, "role=1", withToken).status, 400) << "the token passes, the form does not";
  EXPECT_EQ(readFile(dir.path() / "out.txt").find("a-token-of-the-run"), std::string::npos) << "never printed";
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);

  // The same arguments with a file holding just a newline. No signal is sent this time: the
  // program has to refuse the token and exit by itself, or waitExit would hang.
  std::ofstream(tokenFile, std::ios::trunc) << "\n";
  pid = spawnServer(args, dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(waitExit(pid), 2) << "an empty token file";
}

TEST(Program, AWorldThatDoesNotLoadExitsWith1) {
  ScratchDir dir;
  // A lone brace is not valid JSON, so loading fails although the folder itself exists; that is
  // exit code 1, while bad arguments give 2.
  std::ofstream(dir.path() / "server.json") << "{";
  pid_t pid =
      spawnServer({"--data", dir.path().string(), "--state", (dir.path() / "state").string()}, dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(waitExit(pid), 1);
}

TEST(Program, BadArgumentsExitWith2) {
  ScratchDir dir;
  auto output = dir.path() / "out.txt";
  // In order: nothing given, no state folder, a port above 65535, an unknown option, a loop scale
  // below and one above the accepted range, and a data folder that does not exist. The rest of
  // each line is valid, so the refusal comes from that one point.
  std::vector<std::vector<std::string>> cases = {
      {},
      {"--data", fixture()},
      {"--data", fixture(), "--state", dir.path().string(), "--port", "70000"},
      {"--data", fixture(), "--state", dir.path().string(), "--bogus", "1"},
      {"--data", fixture(), "--state", dir.path().string(), "--loop-scale", "0"},
      {"--data", fixture(), "--state", dir.path().string(), "--loop-scale", "1001"},
      {"--data", (dir.path() / "missing").string(), "--state", dir.path().string()},
  };
  for (const auto& args : cases) {
    pid_t pid = spawnServer(args, output);
    ASSERT_GT(pid, 0);
    // The output file is shared and overwritten by each case; the argument count helps to tell the
    // cases apart in a failure.
    EXPECT_EQ(waitExit(pid), 2) << args.size();
  }
}

TEST(Program, KeepsARedactedRequestLogInTheStateFolder) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto state = dir.path() / "state";
  pid_t pid = spawnServer({"--data", fixture("world"), "--state", state.string(), "--port-file", portFile.string()},
                          dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  std::string port = waitPort(portFile);
  ASSERT_FALSE(port.empty());
  const std::string base = "http://127.0.0.1:" + port;
  // The secrets in this test share the marker S3CR3T, so one search of the log at the end covers
  // the password, device id, key and tokens, whichever request they came in.
  HttpProbe::post(base + "/json",
                  R"({"type":"CSQ_PlatUserLogin","data":{"game_id":1001,"email":"a@b.c","password":"Pw-S3CR3T",)"
                  R"("device_id":"Dev-S3CR3T","pub_key":["Key-S3CR3T"]}})");
  EXPECT_EQ(zoneLogin(port, "uid=visitor&token=Tok-S3CR3T"), 16);
  // Cut short, so they do not parse.
  HttpProbe::post(base + "/json", R"({"type":"CSQ_PlatUserLogin","data":{"Password":"Pw2-S3CR3T)");
  HttpProbe::post(base + "/zone/1/NoticeServlet", R"(data={"pwd":"Pw3-S3CR3T","token":"Tok2-S3CR3T)");

  // Written as the requests come, not only at the end.
  const auto file = state / "requests.log";
  std::string logged;
  // Polls for up to about 5 seconds while the server still runs, which shows that lines reach the
  // file before shutdown.
  for (int i = 0; i < 500 && logged.find("PlatLoginServlet") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    logged = readFile(file);
  }
  EXPECT_NE(logged.find("CSQ_PlatUserLogin"), std::string::npos) << logged;
  EXPECT_NE(logged.find("PlatLoginServlet"), std::string::npos) << logged;
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
  // Read again after the exit, because the poll above may have stopped before the last, cut-short
  // request was written.
  logged = readFile(file);
  EXPECT_EQ(logged.find("S3CR3T"), std::string::npos) << logged;
  // The mask in UTF-8 bytes. Finding it shows that values were replaced, not that the requests
  // were simply left out.
  EXPECT_NE(logged.find("\xC2\xAB"
                        "redacted"
                        "\xC2\xBB"),
            std::string::npos)
      << logged;
}

TEST(Program, AKilledServerKeepsEveryChangeItAnswered) {
  ScratchDir dir;
  pid_t pid = 0;
  std::string port = startWorld(dir, pid);
  ASSERT_FALSE(port.empty());
  // The first change is written at once; the ones within the next second wait for the state files.
  EXPECT_EQ(zoneLogin(port, "uid=first&token=f"), 16);
  EXPECT_EQ(zoneLogin(port, "uid=second&token=s"), 16);
  EXPECT_EQ(zoneLogin(port, "uid=third&token=t"), 16);
  // SIGKILL cannot be caught, so nothing can be saved on the way out: what the next run knows was
  // on disk already.
  kill(pid, SIGKILL);
  // Its -1 is expected and ignored. The call makes sure that the first process is gone before
  // another one opens the same state folder.
  waitExit(pid);

  port = startWorld(dir, pid);
  ASSERT_FALSE(port.empty());
  for (const char* form : {"uid=first&token=f", "uid=second&token=s", "uid=third&token=t"})
    EXPECT_EQ(zoneLogin(port, form), 0) << form << ": answered before the kill, known after it";
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
}

TEST(Program, AStopLeavesOnlyTheStateFilesAndARestartChangesNone) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto state = dir.path() / "state";
  std::vector<std::string> args = {"--data",       fixture("world"), "--state",
                                   state.string(), "--port-file",    portFile.string()};
  // Maps each state file's relative path to its content, so comparing two snapshots finds added,
  // missing and changed files alike. The request log and its rotated copy are left out, as later
  // runs append to them.
  auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state))
      if (entry.is_regular_file() && entry.path().filename().string().rfind("requests.log", 0) != 0)
        files[std::filesystem::relative(entry.path(), state).string()] = readFile(entry.path());
    return files;
  };
  // One whole run: start, logins, orderly stop. A login passes with any code from 0 up, so 16 and
  // 0 both count and only a reply without a code fails.
  auto run = [&](const std::vector<std::string>& logins) {
    pid_t pid = 0;
    std::string port = startWorld(dir, pid);
    ASSERT_FALSE(port.empty());
    for (const auto& form : logins) EXPECT_GE(zoneLogin(port, form), 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(pid), 0);
  };
  // Two logins in quick succession, so that a change can still be waiting for the state files when
  // the stop comes; the stop has to write it out and remove the journal.
  run({"uid=first&token=f", "uid=second&token=s"});
  std::map<std::string, std::string> after = snapshot();
  EXPECT_EQ(after.count("journal.log"), 0u) << "the journal goes once the files are written";
  EXPECT_EQ(after.count("accounts.json"), 1u);
  // A run without logins changes no player data, so loading and saving again must reproduce the
  // files exactly.
  run({});
  EXPECT_EQ(snapshot(), after) << "byte for byte";
}

TEST(Program, ServesWithTheLoopScaleOfAFastForwardingClient) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  pid_t pid = spawnServer({"--data", fixture(), "--state", (dir.path() / "state").string(), "--port-file",
                           portFile.string(), "--loop-scale", "10"},
                          dir.path() / "out.txt");
  ASSERT_GT(pid, 0);
  std::string port = waitPort(portFile);
  ASSERT_FALSE(port.empty());
  EXPECT_EQ(HttpProbe::get("http://127.0.0.1:" + port + "/_dev/health").status, 200);
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
}
