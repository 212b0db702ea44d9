/*
 * Renders a log entry as text, where the optional parts appear only when they carry something.
 */
#include "devserver/LogEntry.h"

#include <sstream>

namespace devserver {

std::string LogEntry::describe() const {
  std::ostringstream out;
  out << '#' << seq << ' ' << channelName(channel) << ' ' << method << ' ' << target;
  // A key equal to the path is left out, so the same text is not printed twice.
  if (key != path) out << " [" << key << ']';
  if (bodyType) out << " type=" << *bodyType;
  if (messageId) out << " id=" << *messageId;
  if (account) out << " account=" << account;
  out << " -> " << status;
  if (!fault.empty()) out << " fault=" << fault;
  if (unhandled) out << " unhandled";
  if (loop) out << " loop";
  if (!body.empty()) out << " body=" << body;
  return out.str();
}

}  // namespace devserver
