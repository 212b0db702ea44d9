#pragma once

#include <string>

// The form a servlet body travels in: "data=" and the request JSON, the JSON encoded as a form value so that
// a "+", "&" or "%" in a text reaches the server unchanged and cannot add form fields.
namespace servletform {

// application/x-www-form-urlencoded: letters, digits and "-._*" stay, a space becomes "+", every other byte
// "%XX".
std::string encodeValue(const std::string& text);
// A body "data=<json>" with the JSON encoded; any other body unchanged.
std::string encodeBody(const std::string& body);

}  // namespace servletform
