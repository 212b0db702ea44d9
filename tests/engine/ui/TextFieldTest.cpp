/*
 * Checks a text field's editing cycle through the exact order of its listener calls. An edit
 * begins by a tap inside the field, by beginEditing or by typing, and closes with return or
 * endEditing. Journal turns each call into a line of text, so a test can compare whole sequences.
 * Typed characters are reported one by one with the full text so far, whereas text set from code
 * is silent.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "engine/ui/NinePatch.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::TouchInjector;

namespace {

class Journal : public TextFieldListener {
 public:
  std::vector<std::string> log;
  void began(TextField*) override { log.push_back("began"); }
  void ended(TextField*) override { log.push_back("ended"); }
  void changed(TextField*, const std::string& text) override { log.push_back("changed " + text); }
  void returned(TextField*) override { log.push_back("returned"); }
};

// A 200 x 40 field centred at (320, 480) in a running scene.
struct FieldFixture : RunningScene {
  Journal journal;
  Node* background = Node::create();
  // The field adopts the background as its own child, so the fixture does not add it to the scene
  // separately.
  TextField* field = TextField::create(Size(200, 40), background);
  FieldFixture() {
    field->setPosition(320, 480);
    // The listener is a pointer to a member, so the fixture must stay in place while the field is
    // in use.
    field->setListener(&journal);
    scene->addChild(field);
  }
};

}  // namespace

TEST(TextField, TapInsideStartsEditingAndTypingReportsEachCharacter) {
  FieldFixture f;
  TouchInjector in;
  // The field covers x 220 to 420 and y 460 to 500, so this tap falls outside it and the next one
  // inside.
  in.tap(Point(10, 10));
  EXPECT_FALSE(f.field->isEditing());
  in.tap(Point(330, 470));
  EXPECT_TRUE(f.field->isEditing());
  f.field->typeText("ab");
  f.field->pressReturn();
  EXPECT_EQ(f.journal.log, (std::vector<std::string>{"began", "changed a", "changed ab", "returned", "ended"}));
  EXPECT_EQ(f.field->text(), "ab");
  EXPECT_FALSE(f.field->isEditing());
}

TEST(TextField, CharactersPastTheMaximumAreRefusedSilently) {
  FieldFixture f;
  f.field->setMaxLength(3);
  // Typing starts an edit by itself, which accounts for the began entry. The limit counts
  // characters, not bytes: the first one takes three bytes, yet a and b still fit. The literal is
  // split after the last escape because a and b are hex digits and would otherwise be read as part
  // of it.
  f.field->typeText(
      "\xe5\x90\x8d"
      "ab"
      "cd");  // three characters fit: one Chinese, two Latin
  EXPECT_EQ(f.field->text(),
            "\xe5\x90\x8d"
            "ab");
  EXPECT_EQ(f.journal.log.size(), 4u) << "began and three changes";
  EXPECT_EQ(f.journal.log.back(),
            "changed \xe5\x90\x8d"
            "ab");
}

TEST(TextField, TextSetFromCodeFiresNothingAndIsCut) {
  FieldFixture f;
  f.field->setMaxLength(2);
  f.field->setText("hello");
  EXPECT_EQ(f.field->text(), "he");
  // Lifting the limit lets the same text through whole, so the earlier cut came from the limit
  // alone.
  f.field->setMaxLength(TextField::kNoLimit);
  f.field->setText("hello");
  EXPECT_EQ(f.field->text(), "hello");
  EXPECT_TRUE(f.journal.log.empty());
}

TEST(TextField, EndingAnEditFiresEndedOnce) {
  FieldFixture f;
  f.field->beginEditing();
  f.field->endEditing();
  f.field->endEditing();
  // With no edit open, return does nothing: neither returned nor a second ended is logged.
  f.field->pressReturn();
  EXPECT_EQ(f.journal.log, (std::vector<std::string>{"began", "ended"}));
}

TEST(TextField, TakesThePlaceholderAsItsBackground) {
  RunningScene s;
  NinePatch* placeholder = NinePatch::create();
  placeholder->setPreferredSize(Size(50, 10));
  s.scene->addChild(placeholder);
  // Creating the field moves the placeholder out of the scene and stretches it from 50 x 10 to the
  // field's size. The field itself is not added, so the scene ends up with no children.
  TextField* field = TextField::create(Size(200, 40), placeholder);
  EXPECT_EQ(field->background(), placeholder);
  EXPECT_EQ(placeholder->parent(), field);
  EXPECT_EQ(placeholder->preferredSize(), Size(200, 40));
  EXPECT_EQ(s.scene->childCount(), 0u);
}

TEST(TextField, KeepsItsSettingsAndPriority) {
  FieldFixture f;
  EXPECT_EQ(f.field->contentSize(), Size(200, 40));
  EXPECT_EQ(f.field->background(), f.background);
  EXPECT_EQ(f.background->contentSize(), Size(200, 40));
  f.field->setTouchPriority(-9999);
  // The field is already registered, so the new priority has to reach the router at once.
  EXPECT_EQ(TouchRouter::shared().priorityOf(f.field), -9999);
  f.field->setInputFlag(InputFlag::Password);
  f.field->setInputMode(InputMode::SingleLine);
  f.field->setReturnKey(ReturnKey::Done);
  f.field->setPlaceholder("name");
  f.field->setFontSize(32);
  // These three checks pin the numeric values of the enums, so inserting or reordering members
  // breaks them.
  EXPECT_EQ(static_cast<int>(f.field->inputFlag()), 0);
  EXPECT_EQ(static_cast<int>(f.field->inputMode()), 6);
  EXPECT_EQ(static_cast<int>(f.field->returnKey()), 1);
  EXPECT_EQ(f.field->placeholder(), "name");
  EXPECT_FLOAT_EQ(f.field->fontSize(), 32);
}
