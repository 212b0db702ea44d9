#pragma once

#include <regex>
#include <string>

// Regular-expression checks, compiled once; reached through Singleton<RegexHelper>.
class RegexHelper {
 public:
  RegexHelper();
  // The whole text is an e-mail address of the account forms.
  bool matchEMail(const std::string& text) const;

 private:
  std::regex _email;
};
