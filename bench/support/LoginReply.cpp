/*
 * Builds player replies of a chosen size from the demo player file. Demo elements are repeated in
 * turn until a list is long enough, then given ids by their index, so the same index and size give
 * the same element again. oneDelta relies on this to change an element that loginReply, called
 * with the same size, has already put in the player.
 */
#include "bench/support/LoginReply.h"

#include <memory>

#include <json/reader.h>
#include <json/writer.h>

#include "bench/support/BenchDir.h"

namespace bench {
namespace {

Json::Value demoPlayer() {
  std::string text = readFileBytes(sourceRoot() + "devserver/data/players/demo.json");
  Json::CharReaderBuilder builder;
  Json::Value player;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  reader->parse(text.data(), text.data() + text.size(), &player, &errors);
  return player;
}

// Element i of a demo list, taken in turn, marked as an add.
Json::Value nth(const Json::Value& list, int i) {
  // The index wraps: with 3 demo elements, i = 4 takes element 1. An empty or absent list gives
  // null, which gets no modifyType here but becomes an object once a caller sets its id.
  Json::Value e = list.size() > 0 ? list[static_cast<Json::ArrayIndex>(i) % list.size()] : Json::Value();
  if (e.isObject()) e["modifyType"] = 1;
  return e;
}

// n elements, element i made by make(i).
template <class Make>
Json::Value listOf(int n, Make make) {
  Json::Value list(Json::arrayValue);
  for (int i = 0; i < n; ++i) list.append(make(i));
  return list;
}

// Keeps a demo list at its own length, so nothing repeats and the elements' own ids can stay.
Json::Value marked(const Json::Value& demo) {
  return listOf(static_cast<int>(demo.size()), [&](int i) { return nth(demo, i); });
}

// Repeated demo cards would share an id, so each gets its index plus 1.
Json::Value cardAt(const Json::Value& demo, int i) {
  Json::Value card = nth(demo["card"], i);
  card["id"] = i + 1;
  // Six heroes stand in the main sites; the rest wait.
  card["fightPos"] = i < 6 ? i + 1 : 0;
  return card;
}

Json::Value equipAt(const Json::Value& demo, const PlayerSize& size, int i) {
  Json::Value piece = nth(demo["equip"], i);
  piece["id"] = i + 1;
  // Every other piece is worn.
  piece["cardId"] = i % 2 == 0 ? (i / 2) % size.cards + 1 : 0;
  return piece;
}

Json::Value itemAt(const Json::Value& demo, int i) {
  Json::Value stack = nth(demo["item"], i);
  stack["id"] = i + 1;
  return stack;
}

Json::Value mapAt(const Json::Value& demo, int i) {
  Json::Value map = nth(demo["pve"], i);
  // Counts up from 100 so that repeated demo maps stay distinct.
  map["pveId"] = 100 + i;
  map["status"] = 1;
  return map;
}

Json::Value noticeAt(const Json::Value& demo, int i) {
  Json::Value notice = nth(demo["roleNotices"], i);
  notice["id"] = i + 1;
  return notice;
}

}  // namespace

Json::Value loginReply(const PlayerSize& size) {
  // Being const, demo yields null for an absent member instead of adding one, and marked() turns
  // that null into an empty array.
  const Json::Value demo = demoPlayer();
  Json::Value reply(Json::objectValue);
  reply["role"] = demo["role"];
  reply["card"] = listOf(size.cards, [&](int i) { return cardAt(demo, i); });
  reply["item"] = listOf(size.items, [&](int i) { return itemAt(demo, i); });
  reply["equip"] = listOf(size.equips, [&](int i) { return equipAt(demo, size, i); });
  reply["recipeDebris"] = marked(demo["recipeDebris"]);
  reply["pve"] = listOf(size.maps, [&](int i) { return mapAt(demo, i); });
  reply["skin"] = marked(demo["skin"]);
  reply["limit"] = marked(demo["limit"]);
  reply["roleNotices"] = listOf(size.notices, [&](int i) { return noticeAt(demo, i); });
  reply["gameNotices"] = demo["gameNotices"];
  reply["handbooks"] = demo["handbooks"];
  reply["equipbooks"] = demo["equipbooks"];
  return reply;
}

// Takes the middle element of the chosen list and raises one number in it. With 50 cards that is
// index 25, so id 26. The rest of the element equals what loginReply made for that size.
Json::Value oneDelta(const PlayerSize& size, DeltaKind kind) {
  const Json::Value demo = demoPlayer();
  Json::Value reply(Json::objectValue);
  // The new member is null until the append below makes it an array.
  Json::Value& list = reply[kind == DeltaKind::Card ? "card" : kind == DeltaKind::Equip ? "equip" : "item"];
  if (kind == DeltaKind::Card) {
    Json::Value card = cardAt(demo, size.cards / 2);
    // asInt() reads an absent level as 0, which then becomes 1.
    card["level"] = card["level"].asInt() + 1;
    list.append(card);
  } else if (kind == DeltaKind::Equip) {
    Json::Value piece = equipAt(demo, size, size.equips / 2);
    piece["equipLevel"] = piece["equipLevel"].asInt() + 1;
    list.append(piece);
  } else {
    Json::Value stack = itemAt(demo, size.items / 2);
    stack["itemNum"] = stack["itemNum"].asInt() + 1;
    list.append(stack);
  }
  return reply;
}

std::string compactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  // An empty indentation puts the whole text on one line without padding.
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace bench
