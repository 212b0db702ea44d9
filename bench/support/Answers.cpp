/*
 * Builds the payloads that the benchmark servers send back and the names they are requested by.
 * The small answer is written out here; the role is cut from the demo player file, which is read
 * again on each call.
 */
#include "bench/support/Answers.h"

#include <memory>
#include <string>

#include <json/reader.h>

#include "bench/support/BenchDir.h"

namespace bench {

const char* answerName(Answer answer) { return answer == Answer::Role ? "RoleBase" : "UseItem"; }

Json::Value answerData(Answer answer) {
  Json::Value data(Json::objectValue);
  if (answer == Answer::Small) {
    data["role"]["gold"] = 4500;
    Json::Value stack;
    stack["id"] = 7;
    stack["itemId"] = 100001;
    stack["itemNum"] = 4;
    stack["modifyType"] = 1;
    data["item"].append(stack);
    return data;
  }
  std::string text = readFileBytes(sourceRoot() + "devserver/data/players/demo.json");
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value player;
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &player, &errors);
  // A player without a role gives a null member here.
  data["role"] = player["role"];
  return data;
}

}  // namespace bench
