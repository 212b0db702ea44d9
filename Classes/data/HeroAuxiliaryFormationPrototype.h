#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "assist.json": one site of the auxiliary formation.
class HeroAuxiliaryFormationPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<HeroAuxiliaryFormationPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int openlv = 0;  // player level at which the site opens
  double par = 0;
  std::string property;  // the attribute key the site adds
};
