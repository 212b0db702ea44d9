// Runs a command and reports its peak resident memory, and what held it: samples the process's memory every 20 ms
// and keeps the sample of the highest resident size, split into the heap and other anonymous memory, the program's
// and libraries' file pages, and the largest mappings. Usage: bench-peak-rss REPORT COMMAND ARGS...; writes
// REPORT (JSON) and exits with the command's code. With each sample it notes the process's CPU time (every thread,
// user and system) against the wall time since the start; the command's output passes through, each line also kept
// with the wall time it came at ("lines"), so that a phase of the run between two lines can be given both.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// The process's CPU time so far, in ms (fields 14 and 15 of /proc/<pid>/stat); -1 when it cannot be read.
double cpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long long user = 0, system = 0;
  if (!(fields >> user >> system)) return -1;
  return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Wall time since the start and CPU time then, both in ms.
struct CpuSample {
  double wallMs;
  double cpuMs;
};

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; }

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
  int output[2];
  if (pipe(output) != 0) {
    std::perror("bench-peak-rss: pipe");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  auto sinceStart = [start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  const pid_t child = fork();
  if (child == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    close(output[1]);
    execvp(argv[2], argv + 2);
    std::perror("bench-peak-rss: exec");
    _exit(127);
  }
  if (child < 0) {
    std::perror("bench-peak-rss: fork");
    return 2;
  }
  close(output[1]);
  // The command's lines, passed on as they come and kept with their time.
  std::vector<std::pair<double, std::string>> lines;
  std::thread reader([&lines, &sinceStart, fd = output[0]] {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, buffer, static_cast<size_t>(n));
      pending.append(buffer, static_cast<size_t>(n));
      for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        lines.emplace_back(sinceStart(), pending.substr(0, end));
        pending.erase(0, end + 1);
      }
    }
    if (!pending.empty()) lines.emplace_back(sinceStart(), pending);
    close(fd);
  });
  Sample peak;
  std::vector<CpuSample> cpu;
  int status = 0;
  rusage usage{};
  for (;;) {
    const double wall = sinceStart();
    const double used = cpuMs(child);
    if (used >= 0) cpu.push_back(CpuSample{wall, used});
    Sample now = readSmaps(child);
    if (now.rssKb > peak.rssKb) peak = std::move(now);
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double wallMs = sinceStart();
  reader.join();
  Json::Value out = report(peak, usage.ru_maxrss);
  out["wall_ms"] = wallMs;
  out["cpu_ms"] = ms(usage.ru_utime) + ms(usage.ru_stime);
  out["cpu_timeline"] = Json::Value(Json::arrayValue);
  for (const CpuSample& c : cpu) {
    Json::Value pair(Json::arrayValue);
    pair.append(c.wallMs);
    pair.append(c.cpuMs);
    out["cpu_timeline"].append(pair);
  }
  out["lines"] = Json::Value(Json::arrayValue);
  for (const auto& [at, text] : lines) {
    Json::Value line(Json::arrayValue);
    line.append(at);
    line.append(text);
    out["lines"].append(line);
  }
  Json::StreamWriterBuilder builder;
  std::ofstream(argv[1]) << Json::writeString(builder, out) << "\n";
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
