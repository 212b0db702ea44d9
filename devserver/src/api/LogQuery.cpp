/*
 * Builds filters over log entries: a factory starts one, chained setters narrow it, and matches()
 * demands every criterion that was set.
 */
#include "devserver/LogQuery.h"

#include <utility>

namespace devserver {

LogQuery LogQuery::forPath(std::string path) {
  LogQuery q;
  q.path = std::move(path);
  return q;
}

LogQuery LogQuery::forSocket(std::string type) {
  LogQuery q;
  q.channel = Channel::Socket;
  q.key = std::move(type);
  return q;
}

LogQuery& LogQuery::withMethod(std::string m) {
  method = std::move(m);
  return *this;
}

LogQuery& LogQuery::withBodyType(int type) {
  bodyType = type;
  return *this;
}

LogQuery& LogQuery::after(std::uint64_t seq) {
  afterSeq = seq;
  return *this;
}

// The sequence bound is exclusive: after(5) rejects entry 5 and accepts 6. An entry without a body
// type fails a query that names one.
bool LogQuery::matches(const LogEntry& e) const {
  return e.seq > afterSeq && (!channel || *channel == e.channel) && (!method || *method == e.method) &&
         (!path || *path == e.path) && (!key || *key == e.key) && (!bodyType || bodyType == e.bodyType) &&
         (!account || *account == e.account);
}

}  // namespace devserver
