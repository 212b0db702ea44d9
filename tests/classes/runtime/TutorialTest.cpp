// Tutorials on the hub: the trigger that starts one, the tap it hands to the widget beneath, skipping, the
// end of its timeline, a story dialog before it, and the report of its completion.
#include "runtime/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DialogPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/services/Audio.h"
#include "runtime/PvEDialogLayer.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/TutorialConfig.h"
#include "tests/classes/app/HubFixture.h"

namespace {

// Extends the hub fixture with a record of the triggers raised and with lookups for overlays and
// reports, so tests can check both what is shown and in which order things happened.
class TutorialTest : public HubFixture {
 protected:
  TutorialTest() : HubFixture("runtime/tutorial") {}

  void SetUp() override {
    HubFixture::SetUp();
    // Every trigger raised, in order, before the configuration answers it.
    RuntimeLinks& links = RuntimeLinks::shared();
    // The current chooser is copied before its slot is overwritten. The wrapper records the
    // trigger and passes it to that copy; calling through the slot instead would make it call
    // itself without end.
    auto choose = links.tutorialFor;
    links.tutorialFor = [this, choose](const std::string& trigger) {
      triggers.push_back(trigger);
      return choose(trigger);
    };
  }

  // The overlays on the running scene, in child order.
  static std::vector<Tutorial*> overlays() {
    // Looks only at the direct children of the running scene and returns an empty list when none
    // runs.
    std::vector<Tutorial*> found;
    if (engine::Scene* scene = engine::Stage::shared().running())
      for (engine::Node* child : scene->children())
        if (auto* t = dynamic_cast<Tutorial*>(child)) found.push_back(t);
    return found;
  }
  // The names of the tutorials reported done, in order.
  std::vector<std::string> reported() const {
    std::vector<std::string> names;
    // Each entry is the whole form-encoded body of a request, so an expected value has to be
    // written in that encoding.
    for (const std::string& body : bodiesTo("RoleBaseServlet")) names.push_back(body);
    return names;
  }
  // Meets the condition of tutorial "101". Call it before enterHub(), because entering raises the
  // trigger that is checked against it.
  void passMap101() { merge(R"({"pve":[{"modifyType":1,"pveId":101,"status":1}]})"); }
  engine::Node* formationButton() { return hub()->boundMember("_formationMenuItem"); }

  std::vector<std::string> triggers;
};

}  // namespace

TEST_F(TutorialTest, HubTriggerStartsTheTutorialAndReportsIt) {
  player(20);
  passMap101();
  enterHub();
  std::vector<Tutorial*> shown = overlays();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->name(), "101");
  EXPECT_EQ(shown[0]->z(), Tutorial::kDefaultZ);
  EXPECT_TRUE(shown[0]->isVisible());
  EXPECT_EQ(triggers.front(), "main");
  EXPECT_TRUE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial("101"));
  // Decoded, the body reads data={"name":"101,group1","type":2}.
  EXPECT_EQ(reported(), (std::vector<std::string>{"data=%7B%22name%22%3A%22101%2Cgroup1%22%2C%22type%22%3A2%7D"}));
}

TEST_F(TutorialTest, HubWithoutItsConditionStartsNoTutorial) {
  player(20);
  enterHub();
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(reported().empty());
}

TEST_F(TutorialTest, TapOnTheTargetReachesTheWidgetBeneath) {
  player(20);
  passMap101();
  enterHub();
  ASSERT_EQ(overlays().size(), 1u);
  // Drops the triggers raised on entering the hub, so that the indexes below count from the tap.
  triggers.clear();
  touches.tapNode(formationButton());
  EXPECT_EQ(topTag(), kSceneMainMenu);  // the overlay took the tap
  f.step();                             // the began is handed on; the overlay goes
  EXPECT_EQ(topTag(), kSceneMainMenu);
  // The completion may already have put a chained tutorial on the scene, so the list need not be
  // empty; only "101" has to be gone.
  for (Tutorial* t : overlays()) EXPECT_NE(t->name(), "101");
  f.step();  // the ended follows and the button acts
  EXPECT_EQ(topTag(), kSceneHeroFormation);
  // The completion first (it starts the chained tutorial), then the screen's own trigger.
  ASSERT_GE(triggers.size(), 2u);
  EXPECT_EQ(triggers[0], "tutorial-completed");
  EXPECT_EQ(triggers[1], "main");
  // The chained tutorial counts as done although nobody has tapped it: the mark does not wait for
  // a tutorial's completion.
  EXPECT_TRUE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial("102"));
}

TEST_F(TutorialTest, TapElsewhereDoesNothing) {
  player(20);
  passMap101();
  enterHub();
  triggers.clear();
  touches.tapNode(hub()->boundMember("_inhibitorMenuItem"));
  // A tap that is handed on acts after two frames, so three are enough to show that this one was
  // swallowed.
  f.stepFrames(3);
  EXPECT_EQ(topTag(), kSceneMainMenu);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays()[0]->name(), "101");
  EXPECT_TRUE(triggers.empty());
}

TEST_F(TutorialTest, DragOnTheTargetIsNoTap) {
  struct Case {
    float inches;
    bool reaches;
  };
  // At 160 points to the inch, 0.05 inch is a move of 8 points and already a drag, while 0.04 inch
  // is 6.4 points and still a tap.
  for (const Case& c : {Case{0.05f, false}, Case{0.04f, true}}) {
    player(20);
    passMap101();
    // The first round marks "101" as done. Without this call, the second round would enter the hub
    // and find no overlay to drag on.
    TutorialConfig::sharedTutorialConfig()->clear();
    enterHub();
    ASSERT_EQ(overlays().size(), 1u) << c.inches;
    engine::Point at = testing_support::worldCentre(formationButton());
    engine::Point to(at.x + c.inches * 160, at.y);  // 160 dpi at scale 1
    touches.drag(at, to, 1);
    f.stepFrames(2);
    EXPECT_EQ(topTag() == kSceneHeroFormation, c.reaches) << c.inches;
  }
}

TEST_F(TutorialTest, SkipRemovesTheOverlayWithoutTheTap) {
  player(20);
  passMap101();
  enterHub();
  Tutorial* overlay = overlays().at(0);
  ASSERT_NE(overlay->skip(), nullptr);
  triggers.clear();
  touches.tapNode(overlay->skip());
  // Two frames would be enough for a handed-on tap to open the formation screen, so the main menu
  // still being on top shows that skipping passes nothing on.
  f.stepFrames(2);
  for (Tutorial* t : overlays()) EXPECT_NE(t->name(), "101");
  EXPECT_EQ(topTag(), kSceneMainMenu);
  // The screen's trigger first, then the completion.
  ASSERT_GE(triggers.size(), 2u);
  EXPECT_EQ(triggers[0], "main");
  EXPECT_EQ(triggers[1], "tutorial-completed");
}

TEST_F(TutorialTest, EndingTimelineRemovesTheOverlayAndPlaysItsSound) {
  player(20);
  enterHub();
  // Forgets the sounds played on entering the hub, so that a match below comes from this launch.
  engine::Audio::shared().clearCalls();
  gm->launchTutorialFromUI("ending");
  f.step();
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays()[0]->name(), "400");
  std::vector<std::string> sounds = engine::Audio::shared().calls();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "playEffect CCBPublish/Sound/tutorial.mp3 loop=0"), sounds.end());
  triggers.clear();
  // No touch is given: the overlay has to leave by itself once its timeline ends within these 2.5
  // s.
  f.stepFor(2.5f);
  EXPECT_TRUE(overlays().empty());
  EXPECT_EQ(triggers, (std::vector<std::string>{"main", "tutorial-completed"}));
}

TEST_F(TutorialTest, StoryDialogComesFirstAtTheSameZ) {
  // The row has no successor (nextID 0), so the story is a single line and one tap finishes it.
  addRow<DialogPrototype>(R"({"iD":7,"nextID":0,"npcIcon":"Dialog_lyra02","npcName":"Lyra","text":"Follow me."})");
  player(20);
  enterHub();
  // The 12 has to reach the story dialog and also the overlay that is only shown after it; both
  // are checked below.
  gm->launchTutorialFromUI("story", engine::Stage::shared().running(), 12);
  f.step();
  EXPECT_TRUE(overlays().empty());
  std::vector<PvEDialogLayer*> stories = onTop<PvEDialogLayer>();
  ASSERT_EQ(stories.size(), 1u);
  EXPECT_EQ(stories[0]->z(), 12);
  touches.tap(engine::Point(320, 480));  // the last line: the story ends
  f.stepFrames(2);
  EXPECT_TRUE(onTop<PvEDialogLayer>().empty());
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays()[0]->name(), "300");
  EXPECT_EQ(overlays()[0]->z(), 12);
  EXPECT_TRUE(overlays()[0]->isVisible());
}

TEST_F(TutorialTest, QueuedTutorialPlaysAfterItsStory) {
  addRow<DialogPrototype>(R"({"iD":7,"nextID":0,"npcIcon":"Dialog_lyra02","npcName":"Lyra","text":"Follow me."})");
  player(20);
  enterHub();
  auto* queue = new SequentialUIPlayer(engine::Stage::shared().running(), nullptr);
  gm->launchTutorialFromUI("story", queue);
  // Queueing already marks the tutorial done, before the queue has shown anything.
  EXPECT_TRUE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial("300"));
  queue->show(0);
  f.step();
  EXPECT_EQ(onTop<PvEDialogLayer>().size(), 1u);
  EXPECT_TRUE(overlays().empty());
  touches.tap(engine::Point(320, 480));
  // One frame more than in the test without a queue, as the queue stands between the story's end
  // and the overlay.
  f.stepFrames(3);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays()[0]->name(), "300");
}

TEST_F(TutorialTest, MissingOverlayIsDoneAndReportedButShowsNothing) {
  player(20);
  enterHub();
  gm->launchTutorialFromUI("missing");
  // Nothing can be shown, but the tutorial is still marked and reported once, so the same trigger
  // will not pick it again.
  f.step();
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial("500"));
  EXPECT_EQ(reported().size(), 1u);
  // A launch that fails to show its overlay must not leave the game without touches.
  EXPECT_TRUE(engine::TouchRouter::shared().delivery());
}
