/*
 * Checks the shared cache of named sprite frames: sheets are read into it, frames are looked up by
 * name, and they leave again by removing their sheet or purging the caches. A bad entry or a
 * missing texture costs only that part, while an unreadable sheet adds nothing at all. The counts
 * are exact, so each test depends on the cache holding no frames from elsewhere when it starts.
 */
#include "engine/ui/Frames.h"

#include <gtest/gtest.h>

#include "engine/scene/Stage.h"
#include "engine/ui/Textures.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::FrameStepper;
using testing_support::LogCapture;

TEST(Frames, SheetAddsNamedFramesOnItsTexture) {
  FixtureResources res("engine/ui");
  LogCapture log;
  ASSERT_TRUE(Frames::shared().addSheet("UI/sheet.plist"));
  SpriteFrame* close = Frames::shared().frame("Close.png");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->rect(), Rect(2, 4, 30, 20));
  EXPECT_FALSE(close->rotated());
  ASSERT_NE(close->texture(), nullptr);
  // The path is the full one below the fixture root, although the sheet was named relative to it.
  EXPECT_EQ(close->texture()->path(), res.root() + "UI/sheet.png");
  EXPECT_EQ(close->texture()->pixelSize(), Size(64, 32));
  SpriteFrame* yellow = Frames::shared().frame("Btn_Yellow.png");
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(yellow->rect(), Rect(32, 0, 24, 12));
  EXPECT_TRUE(yellow->rotated());
  // Unusable entries do not make addSheet fail; they are left out and reported together in one log
  // message with their number.
  EXPECT_EQ(Frames::shared().count(), 2u) << "entries without a usable frame are skipped";
  EXPECT_TRUE(log.containsText("3 entries without a usable frame"));
  EXPECT_EQ(Frames::shared().frame("Missing.png"), nullptr);
}

TEST(Frames, SheetWhoseTextureIsMissingGivesFramesWithoutOne) {
  FixtureResources res("engine/ui");
  ASSERT_TRUE(Frames::shared().addSheet("UI/lost-texture.plist"));
  SpriteFrame* orphan = Frames::shared().frame("Orphan.png");
  ASSERT_NE(orphan, nullptr);
  // A frame can exist without a texture, so code that draws one has to expect null.
  EXPECT_EQ(orphan->texture(), nullptr);
}

TEST(Frames, UnreadableSheetsAddNothing) {
  FixtureResources res("engine/ui");
  LogCapture log;
  for (const char* sheet : {"UI/none.plist", "UI/truncated.plist", "UI/no-frames.plist", "UI/icon.png"}) {
    EXPECT_FALSE(Frames::shared().addSheet(sheet)) << sheet;
    // A failed sheet must not be remembered as loaded, and the count below shows that no frame of
    // it was kept either.
    EXPECT_FALSE(Frames::shared().hasSheet(sheet)) << sheet;
  }
  EXPECT_EQ(Frames::shared().count(), 0u);
}

TEST(Frames, RemovingASheetOrPurgingDropsItsFrames) {
  FixtureResources res("engine/ui");
  FrameStepper f;
  ASSERT_TRUE(Frames::shared().addSheet("UI/sheet.plist"));
  Frames::shared().removeSheet("UI/sheet.plist");
  EXPECT_EQ(Frames::shared().frame("Close.png"), nullptr);
  // The sheet can be added again because removing it also forgets that it was loaded; the frames
  // are then read anew.
  ASSERT_TRUE(Frames::shared().addSheet("UI/sheet.plist"));
  // This reference makes the difference in the purge: Close.png survives as the same object, while
  // Btn_Yellow.png, which the test does not hold, is dropped.
  Retained<SpriteFrame> held = Frames::shared().frame("Close.png");
  f.step();
  Stage::shared().purgeCaches();
  EXPECT_EQ(Frames::shared().frame("Btn_Yellow.png"), nullptr);
  EXPECT_EQ(Frames::shared().frame("Close.png"), held.get());
  EXPECT_EQ(Textures::shared().count(), 1u) << "the held frame keeps its texture";
}

TEST(Frames, RectTextMustBeWellFormed) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Spaces and fractions are allowed. A missing number or brace, a letter, a negative size and
  // empty text are refused, and so is "nan", which the C number functions would accept.
  for (const Case& c : {Case{"{{1,2},{3,4}}", true}, Case{" { {1.5, 2} , {3, 4} } ", true}, Case{"{{1,2},{3}}", false},
                        Case{"{{1,2},{3,4}", false}, Case{"{{a,2},{3,4}}", false}, Case{"{{1,2},{3,-4}}", false},
                        Case{"{{1,2},{nan,4}}", false}, Case{"", false}}) {
    Rect r;
    EXPECT_EQ(Frames::parseRect(c.text, r), c.ok) << c.text;
  }
}
