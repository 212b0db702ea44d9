#include "tests/devserver/HttpProbe.h"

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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using devserver_test::HttpProbe;

extern char** environ;

namespace {

// A scratch folder for one test, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-run-XXXXXX").string();
    _path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  std::filesystem::path path() const { return _path; }

 private:
  std::filesystem::path _path;
};

pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& output) {
  std::vector<std::string> all = {DEVSERVER_RUN_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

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

std::string fixture() { return std::string(VALEMOOR_FIXTURES_DIR) + "/devserver/static"; }

}  // namespace

TEST(Program, ServesTheDataFolderAndStopsOnSigterm) {
  ScratchDir dir;
  auto portFile = dir.path() / "port";
  auto output = dir.path() / "out.txt";
  pid_t pid = spawnServer(
      {"--data", fixture(), "--state", (dir.path() / "state").string(), "--port-file", portFile.string()}, output);
  ASSERT_GT(pid, 0);
  std::string port;
  for (int i = 0; i < 500 && port.empty(); ++i) {
    if (std::filesystem::exists(portFile)) port = readFile(portFile);
    if (port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(port.empty());
  port.erase(port.find_last_not_of("\n") + 1);
  std::string base = "http://127.0.0.1:" + port;

  auto health = HttpProbe::get(base + "/_dev/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, "{\"status\":\"ok\"}");
  EXPECT_EQ(HttpProbe::get(base + "/img/hero.png").header("content-type").value_or(""), "image/png");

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
  std::string port;
  for (int i = 0; i < 500 && (port.empty() || !std::filesystem::exists(keyFile)); ++i) {
    if (std::filesystem::exists(portFile)) port = readFile(portFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(port.empty());
  port.erase(port.find_last_not_of("\n") + 1);
  EXPECT_EQ(readFile(keyFile).rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  auto reply =
      HttpProbe::post("http://127.0.0.1:" + port + "/json", R"({"type":"CSQ_PlatGameData","data":{"game_id":1001}})");
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("\"master\""), std::string::npos) << reply.body;
  kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 0);
}

TEST(Program, BadArgumentsExitWith2) {
  ScratchDir dir;
  auto output = dir.path() / "out.txt";
  std::vector<std::vector<std::string>> cases = {
      {},
      {"--data", fixture()},
      {"--data", fixture(), "--state", dir.path().string(), "--port", "70000"},
      {"--data", fixture(), "--state", dir.path().string(), "--bogus", "1"},
      {"--data", (dir.path() / "missing").string(), "--state", dir.path().string()},
  };
  for (const auto& args : cases) {
    pid_t pid = spawnServer(args, output);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitExit(pid), 2) << args.size();
  }
}
