#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "battle/EHeroLifeStatus.h"

// Reading the server's battle script ("fightMsg"): life status, the names derived from a role's skin name, the
// outcome, hit counts and fate lists. Every read is lenient: a missing or mistyped member reads as 0, "", false
// or an empty array.
namespace battle_script {

constexpr int kSites = 12;
constexpr int kNearSites = 6;
constexpr int kMaxHits = 20;

EHeroLifeStatus::Enum lifeStatusOf(int curHP);

// The text after its first n characters; empty when the text has n characters or fewer.
std::string tail(const std::string& text, std::size_t n);

// 500000 to 599999: a hero of the hero table.
bool isHeroId(int id);
// 680001 to 699999: an NPC drawn with a hero's pictures.
bool isSkinnedNpcId(int id);

// The avatar texture name, "" for a plain NPC (its layout's own picture stays).
std::string avatarName(int id, const std::string& skinName);
std::string orderIconName(int id, const std::string& skinName);
std::string killIconName(int id, const std::string& skinName);
std::string eyeName(const std::string& skinName);
// The hero sound key; "" for a plain NPC.
std::string soundKey(int id, const std::string& skinName);

// Names from the script become file paths only when plain: letters, digits, '_' and '-', nothing else.
bool isPlainName(const std::string& name);

// True only for "isWin" exactly 1.
bool isWin(const Json::Value& script);
// The raw "isWin" number.
int winState(const Json::Value& script);

// The slot (site - 1) of a site number, or -1 when it is not 1 to 12.
int slotOfSite(int site);
// The slot named by a member of an entry, or -1.
int slotOf(const Json::Value& entry, const char* key);

// Hits of an action: "actNum", at least 1 and at most kMaxHits (more is logged and played as kMaxHits).
int hitCount(const Json::Value& step);

// The fate indices of a "fate" text such as "1,3"; pieces that are not whole numbers are skipped.
std::vector<int> fateIndices(const std::string& text);

// Lenient member reads.
int intOf(const Json::Value& object, const char* key);
float floatOf(const Json::Value& object, const char* key);
bool boolOf(const Json::Value& object, const char* key);
std::string textOf(const Json::Value& object, const char* key);
// The member when it is an array, else an empty array.
const Json::Value& arrayOf(const Json::Value& object, const char* key);
// The whole numbers of an array member, others skipped.
std::vector<int> intsOf(const Json::Value& object, const char* key);
// The step object of a record of "value": its first element when it is an object, else null.
const Json::Value& stepOf(const Json::Value& record);

}  // namespace battle_script
