#pragma once

#include <string>
#include <utility>
#include <vector>

#include "heroes/formation/FateParams.h"

class FateItem;
class FateSystemPrototype;

// The text rules shared by every fate list: a fate's name and its sentence, assembled from the localised
// templates by replacing their markers (never as a format), and a hero's rows with the active ones first.
namespace fate_texts {

// The localised name of a hero type: the "cardname" of its default skin.
std::string heroTypeName(int heroType);

// Fills the first occurrence of each marker, in order, with its text. Markers are looked for only in the
// template's own text, never in what an earlier marker put in; a marker the template lacks is logged
// "Wrong!!!" and that place stays unfilled.
std::string fill(const std::string& templateText, const std::vector<std::pair<std::string, std::string>>& markers);

// The condition sentence of a fate of the owner (a hero prototype id).
std::string conditionSentence(const FateItem& fate, int ownerId);
// The effect sentence; empty for an unknown effect type.
std::string effectSentence(const FateItem& fate, int ownerId);

// One row per fate of the table row, active ones (their "index" among activeIndices) first, each group in
// table order.
std::vector<FateParams> rows(const FateSystemPrototype& row, int ownerId, const std::vector<int>& activeIndices);

}  // namespace fate_texts
