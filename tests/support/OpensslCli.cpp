/*
 * Runs the openssl tool through the shell, with its input and output in files of a temporary
 * folder that lasts for one call. run() quotes the arguments, redirects the streams and reads the
 * result back. The helpers that go through runOrFail() add a test failure when the command fails,
 * while rsa() calls run() directly and turns a refusal into empty text, so a test can expect one.
 */
#include "tests/support/OpensslCli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

// A folder of files for one tool run, removed afterwards.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/openssl-cli-XXXXXX";
    const char* made = mkdtemp(pattern);
    _dir = made ? made : "";
  }
  ~Scratch() {
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }
  std::string file(const std::string& name, const std::string& content) const {
    std::string path = _dir + "/" + name;
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the tool opens the file.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string path(const std::string& name) const { return _dir + "/" + name; }

 private:
  std::string _dir;
};

std::string shellQuoted(const std::string& arg) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so each one closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string runOrFail(const std::vector<std::string>& args, const std::string& input) {
  std::string output;
  if (!OpensslCli::run(args, input, &output)) {
    std::string line;
    for (const auto& a : args) line += " " + a;
    ADD_FAILURE() << "openssl" << line << " failed";
    return {};
  }
  return output;
}

}  // namespace

bool OpensslCli::run(const std::vector<std::string>& args, const std::string& input, std::string* output) {
  Scratch scratch;
  std::string in = scratch.file("stdin", input);
  std::string out = scratch.path("stdout");
  std::string command = "openssl";
  for (const auto& a : args) command += " " + shellQuoted(a);
  command += " <" + shellQuoted(in) + " >" + shellQuoted(out) + " 2>/dev/null";
  int status = std::system(command.c_str());
  *output = readFile(out);
  // system() gives -1 when no child could be made, and a child ended by a signal has no exit
  // status; both count as failure.
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string OpensslCli::generatePrivateKey(int bits) {
  return runOrFail({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:" + std::to_string(bits)}, "");
}

std::string OpensslCli::publicKeyOf(const std::string& privatePem) {
  return runOrFail({"pkey", "-pubout"}, privatePem);
}

std::string OpensslCli::rsa(const std::string& operation, const std::string& keyPem, bool publicKey,
                            const std::string& input) {
  Scratch scratch;
  std::vector<std::string> args = {
      "pkeyutl", operation, "-inkey", scratch.file("key.pem", keyPem), "-pkeyopt", "rsa_padding_mode:pkcs1"};
  if (publicKey) args.push_back("-pubin");
  std::string output;
  return run(args, input, &output) ? output : std::string();
}

std::string OpensslCli::md5Hex(const std::string& input) {
  std::string out = runOrFail({"dgst", "-md5", "-r"}, input);
  // With -r the digest comes first on the line, so the first 32 characters are its 16 bytes in
  // hex; empty output stays empty.
  return out.substr(0, 32);
}

std::string OpensslCli::base64(const std::string& bytes) {
  std::string out = runOrFail({"base64", "-A"}, bytes);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string OpensslCli::unbase64(const std::string& text) { return runOrFail({"base64", "-d", "-A"}, text + "\n"); }

}  // namespace testing_support
