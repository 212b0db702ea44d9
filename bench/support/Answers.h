#pragma once

#include <json/value.h>

namespace bench {

// What the round-trip benchmarks have the server answer: the demo player's role (about 650 bytes of JSON, what a
// role request gets) or one changed item stack and the gold it cost (about 120 bytes, what most requests get).
enum class Answer { Role, Small };

// The name of the servlet and socket request that gets the answer ("RoleBase", "UseItem").
const char* answerName(Answer answer);
// The answer's members.
Json::Value answerData(Answer answer);

}  // namespace bench
