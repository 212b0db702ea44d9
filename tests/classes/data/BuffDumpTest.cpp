/*
 * Checks through the captured log that dumping the buffs reads each effect layout a single time,
 * across rows and across calls.
 */
#include <gtest/gtest.h>

#include "data/BuffPrototype.h"
#include "data/DBTableBase.h"
#include "tests/support/LogCapture.h"

namespace {

void addBuff(int id, const std::string& effect) {
  BuffPrototype row;
  row.id = id;
  row.buffeffect = effect;
  DBTableBase<BuffPrototype, int>::addData(id, row);
}

// Counts log entries that contain the text, so an entry naming it twice counts once.
int mentions(const testing_support::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& e : log.capture().entries())
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(BuffPrototype, DumpReadsEachEffectLayoutOnceAndSkipsBuffsWithoutOne) {
  addBuff(3, "Buff_Ice");
  addBuff(1, "Buff_Fire");
  addBuff(2, "");
  // Shares its effect with buff 1, so one mention of Buff_Fire proves that repeats are skipped.
  addBuff(4, "Buff_Fire");
  testing_support::LogCapture log;
  BuffPrototype::dump();
  BuffPrototype::dump();
  EXPECT_EQ(mentions(log, "CCBPublish/Effect/Buff_Fire.ccbi"), 1);
  EXPECT_EQ(mentions(log, "CCBPublish/Effect/Buff_Ice.ccbi"), 1);
  EXPECT_EQ(mentions(log, "CCBPublish/Effect/.ccbi"), 0);
}
