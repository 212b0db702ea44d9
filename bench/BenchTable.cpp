// Prints the table of figures and ratios from the JSON reports of the benchmark programs
// (--benchmark_out=<file> --benchmark_out_format=json): medians of the repetitions when there are several, else the
// single run; and the memory line from bench-peak-rss's report. Usage: bench-table report.json...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/reader.h>

namespace {

// The numbers of one benchmark, with times already converted to microseconds. readReport fills it
// under the name left by baseName, and the table lines look it up by that name.
struct Figure {
  double realUs = 0;
  double cpuUs = 0;
  // -1 means not reported, so a median of 0 still counts as a value.
  double medianUs = -1;  // the round trips' own median, when the benchmark reports it
  std::string label;
  // Set when the entry came from the median aggregate, which single repetitions must not
  // overwrite.
  bool median = false;
  std::map<std::string, double> counters;  // the benchmark's own numbers
};

// Real: wall time, the round trips' median when reported, else the mean.
enum class Clock { Cpu, Real };

// One line of the table: measured alone against an absolute ceiling (baseline null), against a baseline with a
// ceiling on the ratio, or (target 0) reported only.
struct Line {
  const char* what;
  // Must equal the name left by baseName. That strips only the clock suffixes, so a part such as
  // "/iterations:3" has to be written out here.
  const char* measured;
  const char* baseline;
  Clock clock;
  // With a baseline this is a ratio, without one a time in microseconds: 1.5 beside a baseline
  // allows one and a half times its time, while 300 alone means 300 us.
  double target;
};

const Line kLines[] = {
    {"static tables (~10 MB)", "StaticTables/PrototypeLoader", "StaticTables/BareParse", Clock::Cpu, 1.5},
    {"static tables, reload", "StaticTables/PrototypeLoaderReload", "StaticTables/BareParse", Clock::Cpu, 1.5},
    {"player merge (login size)", "PlayerMerge/LoadFromJson", "PlayerMerge/BareJsonCppParse", Clock::Cpu, 1.5},
    {"one delta: card", "OneDelta/Login/card", nullptr, Clock::Cpu, 20},
    {"one delta: equipment", "OneDelta/Login/equip", nullptr, Clock::Cpu, 20},
    {"one delta: item", "OneDelta/Login/item", nullptr, Clock::Cpu, 20},
    {"one delta x10: card", "OneDelta/TenTimes/card", "OneDelta/Login/card", Clock::Cpu, 0},
    {"one delta x10: equipment", "OneDelta/TenTimes/equip", "OneDelta/Login/equip", Clock::Cpu, 0},
    {"one delta x10: item", "OneDelta/TenTimes/item", "OneDelta/Login/item", Clock::Cpu, 1.5},
    {"frame (2,000 nodes)", "Frame/DirectorStep", nullptr, Clock::Cpu, 300},
    {"long list: the bag's scroll frame (1,000 stacks)", "LongList/BagScroll", nullptr, Clock::Real, 500},
    {"long list: the equipment screen's scroll frame (1,000 pieces)", "LongList/EquipmentScroll", nullptr, Clock::Real,
     500},
    {"battle replay at speed 6, median frame (of 16.7 ms)", "Battle/ReplayAtSpeed6/iterations:3", nullptr, Clock::Real,
     1000},
    {"layouts", "Layouts/LayoutReader", "Layouts/BareParse", Clock::Cpu, 3},
    {"drawing the hub, scale 1 (one 60 Hz frame)", "Render/MainMenuUI", nullptr, Clock::Cpu, 1e6 / 60},
    {"servlet round trip, role answer", "Servlet/GameHttpObject/role", "Servlet/BareCurl/role", Clock::Real, 1.2},
    {"servlet round trip, small answer", "Servlet/GameHttpObject/small", "Servlet/BareCurl/small", Clock::Real, 1.2},
    {"WebSocket round trip, role answer", "WebSocket/WebSocketDelegate/role", "WebSocket/BareBeast/role", Clock::Real,
     1.2},
    {"WebSocket round trip, small answer", "WebSocket/WebSocketDelegate/small", "WebSocket/BareBeast/small",
     Clock::Real, 1.2},
    {"local server, long run: a message in the last tenth against the first", "DevserverRun/LastTenth/iterations:1",
     "DevserverRun/FirstTenth/iterations:1", Clock::Real, 1.1},
};

// A line of one counter a benchmark reports, against a ceiling in the counter's unit.
struct CounterLine {
  const char* what;
  const char* benchmark;
  const char* counter;
  const char* unit;
  double ceiling;
  // With after null, this prints as "of 1000 rows"; with both set, the two are printed as values
  // before and after, in the line's unit.
  const char* before;  // a counter shown beside it, or null
  const char* after;
  const char* limit = nullptr;  // a counter of the same benchmark that is the ceiling instead, or null
};

// The two list lines give 0 as their ceiling because their limit counter replaces it in main.
const CounterLine kCounterLines[] = {
    {"local server, resident memory after the long run, sockets closed", "DevserverRun/Memory/iterations:1",
     "rss_growth_mb", "MB", 10, "rss_before_mb", "rss_after_mb"},
    {"long list: cells the bag made over the whole scroll", "LongList/BagScroll", "cells_made", "cells", 0, "rows",
     nullptr, "visible_rows_plus_two_cells"},
    {"long list: cells the equipment screen made over the whole scroll", "LongList/EquipmentScroll", "cells_made",
     "cells", 0, "rows", nullptr, "visible_rows_plus_two_cells"},
};

// Microseconds pass through unchanged, as does any unit not named here: 2500 ns becomes 2.5, 3 ms
// becomes 3000.
double toMicroseconds(double value, const std::string& unit) {
  if (unit == "ns") return value / 1000;
  if (unit == "ms") return value * 1000;
  if (unit == "s") return value * 1e6;
  return value;
}

// Picks the unit by size: 1500 gives "1.50 ms", 12.3 gives "12.30 us" and 0.25 gives "250 ns".
std::string duration(double us) {
  char text[32];
  if (us >= 1000)
    std::snprintf(text, sizeof text, "%.2f ms", us / 1000);
  else if (us >= 1)
    std::snprintf(text, sizeof text, "%.2f us", us);
  else
    std::snprintf(text, sizeof text, "%.0f ns", us * 1000);
  return text;
}

// Strips what the library appends to a name ("/process_time", "/real_time", "/manual_time").
std::string baseName(std::string name) {
  // One pass in this order also removes a pair: "x/process_time/real_time" first loses
  // "/real_time", then "/process_time". The reverse pair would keep its first part.
  for (const char* suffix : {"/manual_time", "/real_time", "/process_time"}) {
    const std::string s = suffix;
    // The strict size comparison keeps a name that consists of nothing but the suffix.
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      name.erase(name.size() - s.size());
  }
  return name;
}

// The memory probe's report of the desktop host's run to the hub (bench-peak-rss), when one was given.
struct Memory {
  // Stays false when no memory report was read, and main then prints "not run" in place of the
  // memory and start-up rows.
  bool measured = false;
  double peakMb = 0;
  double sampledMb = 0;  // the highest sample, the one the parts below come from
  double heapMb = 0;
  double anonymousMb = 0;
  double filesMb = 0;
  std::string largest;                                // the three largest mappings
  std::vector<std::pair<double, std::string>> lines;  // the host's transcript lines, by wall ms since its start
  // cpuAt does a binary search here, so the samples must be in ascending wall time. They are kept
  // in the report's order and not sorted.
  std::vector<std::pair<double, double>> cpu;         // wall ms since the start against the host's CPU ms then
  double wallMs = 0;
  double cpuMs = 0;
};

// The phases of start-up, each ending at the first transcript line that holds its mark (and starting where the one
// before ended).
struct Phase {
  const char* what;
  const char* endMark;
};

// The order matters: each mark is searched for only from the time the previous phase ended, so a
// mark seen earlier does not count.
const Phase kStartupPhases[] = {
    {"launch (to the login screen)", "scene 1 entered"},
    {"login road (gate, zone login, channel, base info)", "CSQ_GetGameResource"},
    {"tables (charts fetched and loaded)", "CSQ_EnterGame"},
    {"hub (entering the game to the hub)", "scene 2 entered"},
};

// A member that is not a number counts as 0.
double megabytes(const Json::Value& object, const char* member) {
  // Indexing a JSON value that is neither an object nor null is an error in JsonCpp, hence the
  // check first. The reports give kilobytes, so 2048 becomes 2.
  const Json::Value& kb = object.isObject() ? object[member] : Json::Value::nullSingleton();
  return kb.isNumeric() ? kb.asDouble() / 1024 : 0;
}

void readTimeline(const Json::Value& report, Memory& memory) {
  if (report["wall_ms"].isNumeric()) memory.wallMs = report["wall_ms"].asDouble();
  if (report["cpu_ms"].isNumeric()) memory.cpuMs = report["cpu_ms"].asDouble();
  // Malformed entries are skipped one by one, and an absent list simply yields none.
  for (const Json::Value& l : report["lines"])
    if (l.isArray() && l.size() == 2 && l[0].isNumeric() && l[1].isString())
      memory.lines.emplace_back(l[0].asDouble(), l[1].asString());
  for (const Json::Value& c : report["cpu_timeline"])
    if (c.isArray() && c.size() == 2 && c[0].isNumeric() && c[1].isNumeric())
      memory.cpu.emplace_back(c[0].asDouble(), c[1].asDouble());
}

// The host's CPU ms at a wall time, between the samples around it.
double cpuAt(const Memory& memory, double wallMs) {
  if (memory.cpu.empty()) return 0;
  // Finds the first sample at or after the asked time; the 0.0 makes a sample at exactly that time
  // qualify.
  auto after = std::lower_bound(memory.cpu.begin(), memory.cpu.end(), std::make_pair(wallMs, 0.0));
  // Outside the sampled range the nearest end's value is used, with no extrapolation.
  if (after == memory.cpu.begin()) return after->second;
  if (after == memory.cpu.end()) return memory.cpu.back().second;
  auto before = std::prev(after);
  const double span = after->first - before->first;
  // Linear between the two neighbours: with samples (100, 40) and (200, 90), time 150 gives 40 +
  // 50 * 50 / 100 = 65. A span of 0 would divide by zero, so the later sample is taken instead.
  return span > 0 ? before->second + (after->second - before->second) * (wallMs - before->first) / span : after->second;
}

// One row per start-up phase found in the transcript: its wall time and the host's CPU time in it.
void printStartup(const Memory& memory) {
  double from = 0;
  for (const Phase& phase : kStartupPhases) {
    // The bound is inclusive, so a line at the very moment the last phase ended can still close
    // this one.
    auto end = std::find_if(memory.lines.begin(), memory.lines.end(), [&phase, from](const auto& line) {
      return line.first >= from && line.second.find(phase.endMark) != std::string::npos;
    });
    // Later phases have no starting point once one is missing, so the rows stop here and the total
    // is not printed either.
    if (end == memory.lines.end()) {
      std::printf("| start-up: %s | not reached | | | | |\n", phase.what);
      return;
    }
    // Both figures are differences over the phase: from 400 to 900 ms with CPU at 300 and 650 ms
    // gives 500 ms wall, 350 ms CPU and 0.70 CPU/wall.
    const double wall = end->first - from;
    const double cpu = cpuAt(memory, end->first) - cpuAt(memory, from);
    std::printf("| start-up: %s | %.0f ms wall | %.0f ms CPU | %.2f CPU/wall | reported | |\n", phase.what, wall, cpu,
                wall > 0 ? cpu / wall : 0);
    from = end->first;
  }
  // After the loop, from holds the end of the last phase, counted from the host's start, so it is
  // also the whole wall time.
  std::printf("| start-up: to the hub, whole | %.0f ms wall | %.0f ms CPU | %.2f CPU/wall | reported | |\n", from,
              cpuAt(memory, from), from > 0 ? cpuAt(memory, from) / from : 0);
}

void readMemory(const Json::Value& report, Memory& memory) {
  memory.measured = true;
  readTimeline(report, memory);
  memory.sampledMb = megabytes(report, "sampled_rss_kb");
  // The reported peak is raised to the highest sample if it is lower or absent, so the table never
  // shows a peak below the sample that is broken down under it.
  memory.peakMb = std::max(megabytes(report, "peak_rss_kb"), memory.sampledMb);
  memory.heapMb = megabytes(report, "heap_kb");
  memory.anonymousMb = megabytes(report, "other_anonymous_kb");
  memory.filesMb = megabytes(report, "file_pages_kb");
  const Json::Value& largest = report["largest"];
  if (!largest.isArray()) return;
  // Only the first three entries are considered, in the report's order; one without a usable name
  // is dropped and not replaced by the fourth.
  for (Json::ArrayIndex i = 0; i < largest.size() && i < 3; ++i) {
    const Json::Value& m = largest[i];
    if (!m.isObject() || !m["name"].isString()) continue;
    std::string name = m["name"].asString();
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and adding 1 wraps to
    // 0, which keeps the whole name.
    name = name.substr(name.rfind('/') + 1);
    char part[160];
    // snprintf cuts a long name to fit the buffer. The separator depends on what has been gathered
    // so far, so a skipped first entry leaves no leading comma.
    std::snprintf(part, sizeof part, "%s%s %.1f MB", memory.largest.empty() ? "" : ", ", name.c_str(),
                  megabytes(m, "rss_kb"));
    memory.largest += part;
  }
}

// Takes either kind of report and adds it to what earlier files gave, so the order of arguments
// matters only where two reports name the same benchmark.
void readReport(const std::string& path, std::map<std::string, Figure>& figures, Memory& memory) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value report;
  std::string errors;
  // The peak_rss_kb member alone marks a memory report; anything else has to carry a benchmarks
  // array.
  if (reader->parse(text.data(), text.data() + text.size(), &report, &errors) && report.isObject() &&
      report.isMember("peak_rss_kb")) {
    readMemory(report, memory);
    return;
  }
  // A file that cannot be opened reads as empty text and ends here too. The message goes to
  // stderr, so the table on stdout stays intact, and the remaining reports are still read.
  if (!report.isObject() || !report["benchmarks"].isArray()) {
    std::fprintf(stderr, "bench-table: %s is not a benchmark report\n", path.c_str());
    return;
  }
  for (const Json::Value& b : report["benchmarks"]) {
    // A benchmark that reported an error leaves no figure, so its line prints as "not run".
    if (!b.isObject() || b.isMember("error_occurred")) continue;
    // Of the aggregates only the median is used; mean, deviation and the rest are passed over.
    const bool median = b["run_type"].asString() == "aggregate" && b["aggregate_name"].asString() == "median";
    if (b["run_type"].asString() == "aggregate" && !median) continue;
    const std::string name = baseName(b["run_name"].asString());
    Figure& f = figures[name];
    if (f.median && !median) continue;  // the median wins over single repetitions
    const std::string unit = b["time_unit"].asString();
    // The whole figure is replaced, so a median arriving after single repetitions clears their
    // counters as well. Between entries of the same kind, the later one stays.
    f = Figure{toMicroseconds(b["real_time"].asDouble(), unit),
               toMicroseconds(b["cpu_time"].asDouble(), unit),
               b["median_us"].isNumeric() ? b["median_us"].asDouble() : -1,
               b["label"].asString(),
               median,
               {}};
    // User counters sit beside the standard members in the library's JSON, so every numeric member
    // is copied. This has to follow the assignment above, which empties the map.
    for (const std::string& member : b.getMemberNames())
      if (b[member].isNumeric()) f.counters[member] = b[member].asDouble();
  }
}

const Figure* find(const std::map<std::string, Figure>& figures, const char* name) {
  auto it = figures.find(name);
  return it == figures.end() ? nullptr : &it->second;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, Figure> figures;
  Memory memory;
  for (int i = 1; i < argc; ++i) readReport(argv[i], figures, memory);
  std::printf("| what | measured | baseline | ratio | target | met |\n|---|---|---|---|---|---|\n");
  for (const Line& line : kLines) {
    const Figure* m = find(figures, line.measured);
    const Figure* b = line.baseline ? find(figures, line.baseline) : nullptr;
    // A ratio needs both sides, so a missing baseline also makes the line "not run", even if the
    // measured benchmark is there.
    if (!m || (line.baseline && !b)) {
      std::printf("| %s | not run | | | | |\n", line.what);
      continue;
    }
    // The median is chosen for each figure separately, so one side of a ratio may use its median
    // while the other falls back to the mean.
    auto pick = [&line](const Figure& f) {
      if (line.clock == Clock::Cpu) return f.cpuUs;
      return f.medianUs >= 0 ? f.medianUs : f.realUs;
    };
    std::string what = line.what;
    if (!m->label.empty()) what += " (" + m->label + ")";
    const char* clock = line.clock == Clock::Cpu ? "CPU" : m->medianUs >= 0 ? "wall, median" : "wall";
    char target[32] = "reported";
    char ratio[32] = "";
    bool met = true;
    if (b) {
      // The ratio is taken on unrounded values: 30 us against 20 us gives "1.50x", which meets a
      // ceiling of 1.5 because the comparison is inclusive. The check on the baseline avoids a
      // division by zero.
      double r = pick(*b) > 0 ? pick(*m) / pick(*b) : 0;
      std::snprintf(ratio, sizeof ratio, "%.2fx", r);
      // With target 0 the ratio is still printed, the target column keeps "reported" and the last
      // column stays empty.
      if (line.target > 0) {
        std::snprintf(target, sizeof target, "<= %.1fx", line.target);
        met = r <= line.target;
      }
    } else {
      std::snprintf(target, sizeof target, "< %s", duration(line.target).c_str());
      // Unlike the ratio, an absolute ceiling is strict: exactly 300 us against 300 does not pass.
      met = pick(*m) < line.target;
    }
    std::printf("| %s | %s %s | %s | %s | %s | %s |\n", what.c_str(), duration(pick(*m)).c_str(), clock,
                b ? duration(pick(*b)).c_str() : "", ratio, target, line.target > 0 ? (met ? "yes" : "NO") : "");
  }
  for (const CounterLine& line : kCounterLines) {
    const Figure* f = find(figures, line.benchmark);
    // The empty iterator only gives both branches one type. The test below checks f first, so it
    // is never compared or dereferenced.
    auto counter = f ? f->counters.find(line.counter) : std::map<std::string, double>::const_iterator();
    if (!f || counter == f->counters.end()) {
      std::printf("| %s | not run | | | | |\n", line.what);
      continue;
    }
    double ceiling = line.ceiling;
    // The limit comes from the same run as the count, so it follows the list size used there. If
    // that counter is absent the ceiling is 0, and any positive count prints "NO".
    if (line.limit) ceiling = f->counters.count(line.limit) ? f->counters.at(line.limit) : 0;
    std::string beside;
    // The extra column is left empty when a counter it needs was not reported.
    if (line.before && !line.after && f->counters.count(line.before)) {
      char text[64];
      std::snprintf(text, sizeof text, "of %.0f %s", f->counters.at(line.before), line.before);
      beside = text;
    } else if (line.before && line.after && f->counters.count(line.before) && f->counters.count(line.after)) {
      char text[96];
      std::snprintf(text, sizeof text, "%.1f %s before, %.1f %s after", f->counters.at(line.before), line.unit,
                    f->counters.at(line.after), line.unit);
      beside = text;
    }
    std::printf("| %s | %.1f %s | %s | | <= %.0f %s | %s |\n", line.what, counter->second, line.unit, beside.c_str(),
                ceiling, line.unit, counter->second <= ceiling ? "yes" : "NO");
  }
  if (!memory.measured) {
    std::printf("| memory (desktop host at the hub) | not run | | | | |\n");
  } else {
    std::printf("| memory (desktop host at the hub) | %.1f MB peak resident | | | reported | |\n", memory.peakMb);
    printStartup(memory);
    // These parts belong to the highest sample, whose total may be below the peak in the row
    // above. The leading newline closes the table before this sentence.
    std::printf(
        "\nHeld at the highest sample (%.1f MB): heap %.1f MB, other anonymous memory %.1f MB, file pages %.1f MB "
        "(largest: %s).\n",
        memory.sampledMb, memory.heapMb, memory.anonymousMb, memory.filesMb, memory.largest.c_str());
  }
  // A missed target appears only as "NO" in the table; the exit status is 0 either way.
  return 0;
}
