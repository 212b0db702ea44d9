/*
 * Turns one JSON row into a dialog line. Missing numbers become 0 and still give a usable row,
 * whereas the three texts are mandatory and cost the whole row when absent.
 */
#include "data/DialogPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<DialogPrototype> DialogPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("DialogPrototype", json)) return std::nullopt;
  DialogPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.iconRight = readJsonValue("iconRight", json, 0);
  p.nextID = readJsonValue("nextID", json, 0);
  p.npcType = readJsonValue("npcType", json, 0);
  // The id is read before this call so that it can be passed along with the row's texts.
  if (!readRowTexts("DialogPrototype", p.id, json,
                    {{"npcIcon", &p.npcIcon}, {"npcName", &p.npcName}, {"text", &p.text}})) {
    return std::nullopt;
  }
  return p;
}
