/*
 * Turns colour markup into plain text and coloured spans. Setting the text calls textChanged,
 * which splits the string into tokens, pairs the tags, then walks the tokens with a stack of
 * colours. This happens before the label is measured, so the size follows the text without its
 * paired tags.
 */
#include "engine/ui/MarkupLabel.h"

#include <cstring>

namespace engine {
namespace {

const char kOpen[] = "[color=";
const char kClose[] = "[/color]";

struct Token {
  enum Kind { Text, Open, Close } kind;
  std::string text;  // the literal text, or the tag as written
  std::string colourText;
  bool paired = false;
};

bool startsAt(const std::string& s, std::size_t i, const char* what) {
  return s.compare(i, std::strlen(what), what) == 0;
}

std::vector<Token> tokenize(const std::string& s) {
  std::vector<Token> out;
  // Joins neighbouring characters into one text token instead of making a token for each.
  auto literal = [&out](const std::string& t) {
    if (out.empty() || out.back().kind != Token::Text) out.push_back({Token::Text, "", ""});
    out.back().text += t;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    // A backslash before any other character, or at the end, is ordinary text.
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '[' || s[i + 1] == '\\')) {
      literal(std::string(1, s[i + 1]));
      i += 2;
    } else if (startsAt(s, i, kClose)) {
      out.push_back({Token::Close, kClose, ""});
      i += std::strlen(kClose);
    } else if (startsAt(s, i, kOpen) && s.find(']', i) != std::string::npos) {
      // The first closing bracket ends the tag, so a colour value cannot contain one. Without any
      // bracket the opening stays literal.
      std::size_t end = s.find(']', i);
      std::size_t from = i + std::strlen(kOpen);
      out.push_back({Token::Open, s.substr(i, end + 1 - i), s.substr(from, end - from)});
      i = end + 1;
    } else {
      literal(std::string(1, c));
      ++i;
    }
  }
  return out;
}

void pairTags(std::vector<Token>& tokens) {
  // Points into tokens, so the vector must not grow during this loop.
  std::vector<Token*> open;
  for (auto& t : tokens) {
    if (t.kind == Token::Open) {
      open.push_back(&t);
    } else if (t.kind == Token::Close && !open.empty()) {
      // A close takes the nearest open tag. In "[color=a]x[color=b]y[/color]" the b tag pairs, and
      // "[color=a]" stays literal.
      open.back()->paired = true;
      t.paired = true;
      open.pop_back();
    }
  }
}

}  // namespace

MarkupLabel* MarkupLabel::create() { return makeAutoreleased<MarkupLabel>(); }

void MarkupLabel::textChanged() {
  auto tokens = tokenize(text());
  pairTags(tokens);
  _plain.clear();
  _spans.clear();
  std::vector<std::string> colours;
  for (const auto& t : tokens) {
    if (t.paired && t.kind == Token::Open) {
      colours.push_back(t.colourText);
      continue;
    }
    if (t.paired && t.kind == Token::Close) {
      // Never pops an empty stack, since each paired close follows its own paired open.
      colours.pop_back();
      continue;
    }
    std::string colour = colours.empty() ? "" : colours.back();
    // Text of the same colour extends the last span, so neighbouring spans always differ in
    // colour.
    if (_spans.empty() || _spans.back().color != colour) _spans.push_back({"", colour});
    _spans.back().text += t.text;
    _plain += t.text;
  }
}

std::string MarkupLabel::escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Escaping the opening bracket is enough, as no tag can start without it: "[/color]" becomes
    // "\[/color]".
    if (c == '\\' || c == '[') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace engine
