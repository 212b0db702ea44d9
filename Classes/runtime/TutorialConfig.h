#pragma once

#include <json/value.h>

#include <map>
#include <set>
#include <string>

#include "runtime/TutorialConditions.h"

// Which tutorial a trigger starts, and which tutorials the player has done. Read once from
// "TutorialConfig.json" (one member per tutorial: "conditions", "ccbi", "dialog", "sfx"); names are compared
// byte by byte. A tutorial counts as done once it, or its group ("group" + the name's number / 100), is in
// the done set. Made on first use, never destroyed. Main thread only.
class TutorialConfig {
 public:
  static constexpr const char* kFile = "TutorialConfig.json";

  static TutorialConfig* sharedTutorialConfig();
  // Lets go of the configuration and the done set: the next use reads the file again.
  static void purgeSharedConfig();

  // The first tutorial, in name order, that is not done and whose conditions hold for the trigger; "" when
  // none.
  std::string getTutorialName(const std::string& trigger) const;
  bool hasDoneTutorial(const std::string& name) const;
  // Adds the name to the done set and reports it with its group; nothing when it counts as done already.
  void setTutorialDone(const std::string& name);
  // Posts {"type":2,"name":text} to the zone's role servlet; the answer is not read.
  void sendTutorialDoneMsg(const std::string& text);
  // Adds every text of the reply's "tutorial" array to the done set; a reported "<name>,<group>" adds both.
  void loadDoneTutorialsFromJson(const Json::Value& json);
  // Empties the done set.
  void clear();

  // "" for an unknown tutorial.
  std::string getTutorialCcbiFilename(const std::string& name) const;
  // 0 (no story dialog) for an unknown tutorial.
  int getTutorialDialogId(const std::string& name) const;
  // "" when the tutorial plays no sound.
  std::string getTutorialSFX(const std::string& name) const;
  // "group" and the name's leading number divided by 100 ("1203" is in "group12"); no leading digits count
  // as 0.
  static std::string calcGroupName(const std::string& name);

 private:
  TutorialConfig();
  void load(const Json::Value& file);

  std::set<std::string> _done;
  std::map<std::string, tutorial_conditions::Predicate> _predicates;
  std::map<std::string, std::string> _ccbi;
  std::map<std::string, int> _dialog;
  std::map<std::string, std::string> _sfx;
};
