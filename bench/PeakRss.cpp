// Runs a command and reports its peak resident memory, and what held it: samples the process's memory every 20 ms
// and keeps the sample of the highest resident size, split into the heap and other anonymous memory, the program's
// and libraries' file pages, and the largest mappings. Usage: bench-peak-rss REPORT COMMAND ARGS...; writes
// REPORT (JSON) and exits with the command's code.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

namespace {

struct Mapping {
  std::string name;  // path, "[heap]", "[stack]" or "[anon]"
  long rssKb = 0;
  long anonKb = 0;
};

struct Sample {
  long rssKb = 0;
  std::vector<Mapping> mappings;
};

// One mapping per header line of /proc/<pid>/smaps, with its "Rss" and "Anonymous" lines.
Sample readSmaps(pid_t pid) {
  Sample sample;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "Rss:" || first == "Anonymous:") {
      long kb = 0;
      words >> kb;
      if (sample.mappings.empty()) continue;
      (first == "Rss:" ? sample.mappings.back().rssKb : sample.mappings.back().anonKb) += kb;
      if (first == "Rss:") sample.rssKb += kb;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string perms, offset, device, inode, path;
      words >> perms >> offset >> device >> inode;
      std::getline(words >> std::ws, path);
      sample.mappings.push_back({path.empty() ? "[anon]" : path, 0, 0});
    }
  }
  return sample;
}

// The mappings of the same name added up, largest first.
std::vector<Mapping> byName(const std::vector<Mapping>& mappings) {
  std::vector<Mapping> merged;
  for (const Mapping& m : mappings) {
    auto it = std::find_if(merged.begin(), merged.end(), [&](const Mapping& e) { return e.name == m.name; });
    if (it == merged.end()) {
      merged.push_back(m);
    } else {
      it->rssKb += m.rssKb;
      it->anonKb += m.anonKb;
    }
  }
  std::sort(merged.begin(), merged.end(), [](const Mapping& a, const Mapping& b) { return a.rssKb > b.rssKb; });
  return merged;
}

Json::Value report(const Sample& peak, long maxRssKb) {
  Json::Value out;
  out["peak_rss_kb"] = static_cast<Json::Int64>(maxRssKb);
  out["sampled_rss_kb"] = static_cast<Json::Int64>(peak.rssKb);
  long heap = 0, anon = 0, files = 0;
  for (const Mapping& m : peak.mappings) {
    if (m.name == "[heap]") {
      heap += m.rssKb;
    } else if (m.name.front() == '[') {
      anon += m.rssKb;
    } else {
      files += m.rssKb - m.anonKb;
      anon += m.anonKb;
    }
  }
  out["heap_kb"] = static_cast<Json::Int64>(heap);
  out["other_anonymous_kb"] = static_cast<Json::Int64>(anon);
  out["file_pages_kb"] = static_cast<Json::Int64>(files);
  std::vector<Mapping> merged = byName(peak.mappings);
  for (std::size_t i = 0; i < merged.size() && i < 12; ++i) {
    Json::Value m;
    m["name"] = merged[i].name;
    m["rss_kb"] = static_cast<Json::Int64>(merged[i].rssKb);
    out["largest"].append(m);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench-peak-rss REPORT COMMAND ARGS...\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("bench-peak-rss: exec");
    _exit(127);
  }
  if (child < 0) {
    std::perror("bench-peak-rss: fork");
    return 2;
  }
  Sample peak;
  int status = 0;
  rusage usage{};
  for (;;) {
    Sample now = readSmaps(child);
    if (now.rssKb > peak.rssKb) peak = std::move(now);
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Json::StreamWriterBuilder builder;
  std::ofstream(argv[1]) << Json::writeString(builder, report(peak, usage.ru_maxrss)) << "\n";
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
