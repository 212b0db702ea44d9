/*
 * Serialises a value tree as an XML property list. plistText() writes the fixed header, lets
 * write() walk the tree depth first into one shared string, and closes the root element. Each
 * nested level indents two more spaces and takes one more level of recursion.
 */
#include "engine/services/PlistText.h"

#include <cstdio>

namespace engine {
namespace {

// Works one character at a time, so an added "&" isn't escaped again; a literal "&lt;" becomes
// "&amp;lt;". Quotes can stay because the text goes between tags, not into attributes.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void write(const PlistValue& v, const std::string& indent, std::string& out) {
  switch (v.type()) {
    // The format has no null, so an empty string stands in and a dictionary key still has a value
    // after it.
    case PlistValue::Type::None:
      out += indent + "<string></string>\n";
      return;
    case PlistValue::Type::String:
      out += indent + "<string>" + escaped(v.asString()) + "</string>\n";
      return;
    case PlistValue::Type::Integer:
      out += indent + "<integer>" + std::to_string(v.asInteger()) + "</integer>\n";
      return;
    case PlistValue::Type::Real: {
      char text[40];
      // Seventeen significant digits are enough to read the same double back; 0.1 is written as
      // 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", v.asReal());
      out += indent + "<real>" + text + "</real>\n";
      return;
    }
    case PlistValue::Type::Boolean:
      out += indent + (v.asBoolean() ? "<true/>\n" : "<false/>\n");
      return;
    case PlistValue::Type::Array:
      out += indent + "<array>\n";
      for (const auto& item : v.items()) write(item, indent + "  ", out);
      out += indent + "</array>\n";
      return;
    case PlistValue::Type::Dict:
      out += indent + "<dict>\n";
      for (const auto& [key, member] : v.members()) {
        // A key and its value are siblings, paired by order alone, so each key must be followed by
        // exactly one element.
        out += indent + "  <key>" + escaped(key) + "</key>\n";
        write(member, indent + "  ", out);
      }
      out += indent + "</dict>\n";
      return;
  }
}

}  // namespace

std::string plistText(const PlistValue& value) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  write(value, "", out);
  return out + "</plist>\n";
}

}  // namespace engine
