/*
 * Shows one of three edition logos according to the application's title. The layout loader binds
 * the logo nodes by name through bindMember; once the layout is loaded, onLayoutLoaded reads the
 * title from RuntimeLinks, maps it to an index and switches visibility.
 */
#include "runtime/AppLogoLayer.h"

#include "runtime/RuntimeLinks.h"

AppLogoLayer::AppLogoLayer() {
  _members.add("_appLogoNodes1", &_appLogoNodes[0]);
  _members.add("_appLogoNodes2", &_appLogoNodes[1]);
  _members.add("_appLogoNodes3", &_appLogoNodes[2]);
}

AppLogoLayer* AppLogoLayer::create() { return engine::makeAutoreleased<AppLogoLayer>(); }

bool AppLogoLayer::init() { return engine::InputLayer::init(); }

bool AppLogoLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == this && _members.bind(name, node);
}

void AppLogoLayer::setNameIndex(EAppNameIndex::Enum index) {
  // Unbound logos are null and skipped; if the chosen one is unbound, no logo is shown.
  for (engine::Node* logo : _appLogoNodes)
    if (logo) logo->setVisible(false);
  if (engine::Node* logo = logoNode(index)) logo->setVisible(true);
}

EAppNameIndex::Enum AppLogoLayer::indexForAppName(const std::string& title) {
  if (title.find("霜岭群英") != std::string::npos) return EAppNameIndex::Simplified;
  if (title.find("众人嘟嘟乐") != std::string::npos) return EAppNameIndex::Zhongren;
  if (title.find("霜嶺群英") != std::string::npos) return EAppNameIndex::Traditional;
  // A title matching none of the three, or no title source at all, selects Simplified.
  return EAppNameIndex::Simplified;
}

void AppLogoLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  RuntimeLinks& links = RuntimeLinks::shared();
  setNameIndex(indexForAppName(links.appName ? links.appName() : std::string()));
}
