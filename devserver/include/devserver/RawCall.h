#pragma once

#include <map>
#include <optional>
#include <string>

namespace devserver {

// One HTTP request as a raw route sees it.
class RawCall {
 public:
  RawCall(std::string method, std::string target, std::map<std::string, std::string> headers, std::string body);

  const std::string& method() const { return _method; }
  // The request target with its query.
  const std::string& target() const { return _target; }
  // The target without the query.
  const std::string& path() const { return _path; }
  // A percent-decoded query value.
  std::optional<std::string> query(const std::string& name) const;
  // A header by its name in any case.
  std::optional<std::string> header(const std::string& name) const;
  const std::string& body() const { return _body; }

 private:
  std::string _method;
  std::string _target;
  std::string _path;
  std::map<std::string, std::string> _query;
  std::map<std::string, std::string> _headers;  // lower-case names
  std::string _body;
};

}  // namespace devserver
