#pragma once

#include <string>
#include <vector>

// Text helpers shared by the screens. The UTF-8 ones read names and chat of other players: they never
// read past the end of the text, and a byte that does not start a complete sequence counts as one.

std::string itostr(int value);
// The text with its first "#" replaced; unchanged without one.
std::string replaceFirstHash(std::string text, const std::string& with);
// The pieces between runs of any of the separator characters; empty pieces are dropped.
std::vector<std::string> split(std::string text, std::string separators);
// Not empty and only the ASCII digits 0-9.
bool is_number(const std::string& text);
// Characters of a UTF-8 text; 0 for null.
int utf8_strlen(const char* text);
// The text cut where its width passes limit (multi-byte characters weigh weight, others 1), then "...".
std::string utf8_trim(const std::string& text, int limit, float weight);
