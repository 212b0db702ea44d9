#pragma once

#include <memory>
#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "net/WWWGet.h"
#include "net/WWWGetDelegateProtocol.h"
#include "runtime/ConfirmDialog.h"

// The promotional picture of one activity. The resource server's "activity_config.json" names the activity's
// picture package and its version; the package is downloaded and unpacked into the writable folder only when
// that version differs from the one stored last time. A package name that is not a plain file name, or a
// resource address that is not http or https, is logged and nothing is fetched, stored or read.
class ActivityNoticeLayer : public ConfirmDialog, public WWWGetDelegateProtocol {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ActivityNoticeMenu.ccbi";
  static constexpr const char* kSpinnerLayout = "CCBPublish/CCB/Connecting.ccbi";

  // Loads the layout and fetches the activity's configuration; null when the layout cannot be read.
  static ActivityNoticeLayer* make(int activityId);
  static ActivityNoticeLayer* create();
  ActivityNoticeLayer();
  ~ActivityNoticeLayer() override;

  // Asks the resource server for the activity's picture package; nothing for an id of 0 or less.
  void featchConfig(int activityId);
  // Letters, digits, "_", "-" and dots, not empty, no "..".
  static bool isPlainFileName(const std::string& name);

  void onSuccess() override;
  void onError(WWWGet::ErrorCode code) override;
  void onProgress(int percent) override;

  // Retained; run once on the next frame after closing, then released.
  void setOnCompleteCallback(CallbackHelper* callback) override { _onComplete = callback; }
  void closeClicked(engine::Node* sender);

  const std::string& pictureFile() const { return _pictureFile; }
  bool isDownloading() const { return _download != nullptr; }
  engine::Node* spinner() const { return _spinner; }
  // The picture once it shows; null before.
  engine::Node* picture() const { return _picture; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  void onVersion(engine::RefCounted* payload);
  void loadPicture(const std::string& package, const std::string& version);
  void showPicture();
  void showSpinner();
  void hideSpinner();
  std::string settingKey() const;

  int _activityId = 0;
  std::string _package;
  std::string _version;
  std::string _pictureFile;
  std::string _writablePath;
  std::string _baseAddress;
  int _clusterId = 0;
  // Not retained: parts of the dialog's tree.
  engine::Node* _spinner = nullptr;
  engine::Node* _picture = nullptr;
  engine::Node* _tableViewLayer = nullptr;
  std::unique_ptr<WWWGet> _download;
  engine::Retained<CallbackHelper> _onComplete;
  LayoutMembers _ownMembers;
};

class ActivityNoticeLayerLoader
    : public NodeLoader<ActivityNoticeLayerLoader, ActivityNoticeLayer, engine::LayerBuilder> {};
