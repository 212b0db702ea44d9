/*
 * Compiles one e-mail pattern at construction and matches whole texts against it.
 */
#include "base/RegexHelper.h"

RegexHelper::RegexHelper() : _email(R"((\w+)(\.|_)?(\w*)@(\w+)(\.(\w+))+)", std::regex::ECMAScript) {}

bool RegexHelper::matchEMail(const std::string& text) const { return std::regex_match(text, _email); }
