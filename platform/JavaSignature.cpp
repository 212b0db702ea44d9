/*
 * Parses a JNI method signature into kinds and checks values against them. The parser passes over
 * the text once with a single position, which readKind moves past each type it reads, so the
 * parameters, the closing bracket and the result follow one another. The checks compare the
 * alternative a value holds with the parsed kind and convert nothing: an int does not fit a long
 * parameter.
 */
#include "platform/JavaSignature.h"

namespace platform {
namespace {

// Reads one type at text[pos]; advances pos.
std::optional<JavaKind> readKind(const std::string& text, std::size_t& pos, bool allowVoid) {
  if (pos >= text.size()) return std::nullopt;
  char c = text[pos++];
  switch (c) {
    case 'V':
      return allowVoid ? std::optional<JavaKind>(JavaKind::Void) : std::nullopt;
    case 'Z':
      return JavaKind::Boolean;
    case 'I':
      return JavaKind::Int;
    case 'J':
      return JavaKind::Long;
    case 'L': {
      std::size_t end = text.find(';', pos);
      // A class name needs its semicolon and at least one character, so "L;" is refused.
      if (end == std::string::npos || end == pos) return std::nullopt;
      bool isString = text.compare(pos, end - pos, "java/lang/String") == 0;
      pos = end + 1;
      return isString ? JavaKind::String : JavaKind::Object;
    }
    // One unknown letter, such as the bracket of an array, makes parse refuse the whole signature.
    default:
      return std::nullopt;
  }
}

bool fits(JavaKind kind, const JavaValue& v) {
  switch (kind) {
    case JavaKind::Void:
      return std::holds_alternative<std::monostate>(v);
    case JavaKind::Boolean:
      return std::holds_alternative<bool>(v);
    case JavaKind::Int:
      return std::holds_alternative<std::int32_t>(v);
    case JavaKind::Long:
      return std::holds_alternative<std::int64_t>(v);
    case JavaKind::String:
      return std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
    case JavaKind::Object:
      return std::holds_alternative<JavaObject>(v) || std::holds_alternative<std::monostate>(v);
  }
  return false;
}

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& text) {
  if (text.empty() || text[0] != '(') return std::nullopt;
  JavaSignature sig;
  std::size_t pos = 1;
  while (pos < text.size() && text[pos] != ')') {
    auto kind = readKind(text, pos, false);
    if (!kind) return std::nullopt;
    sig.params.push_back(*kind);
  }
  // The loop also ends when the text runs out: "(I" stops here at position 2 without its closing
  // bracket.
  if (pos >= text.size()) return std::nullopt;
  ++pos;
  auto result = readKind(text, pos, true);
  // Nothing may follow the result: "()VV" leaves the position at 3 of 4.
  if (!result || pos != text.size()) return std::nullopt;
  sig.result = *result;
  return sig;
}

bool JavaSignature::accepts(const JavaArgs& args) const {
  if (args.size() != params.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!fits(params[i], args[i])) return false;
  return true;
}

bool JavaSignature::fitsResult(const JavaValue& value) const { return fits(result, value); }

}  // namespace platform
