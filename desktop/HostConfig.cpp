/*
 * Loads the configuration the game will start with and, given a server address, writes an altered
 * copy to a temporary folder that is removed with this object. prepare must run before the
 * accessors, which read what it loaded.
 */
#include "desktop/HostConfig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/services/PlistText.h"
#include "engine/services/Files.h"

namespace desktop {

using engine::PlistValue;

HostConfig::~HostConfig() {
  if (_overlay.empty()) return;
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(_overlay, ec);
}

ChannelAccount HostConfig::account() const { return {_config[kUidKey].asString(), _config[kTokenKey].asString()}; }

bool HostConfig::prepare(const std::string& serverUrl, Transcript& transcript) {
  engine::Files& files = engine::Files::shared();
  if (files.exists(kFileName)) {
    _config = PlistValue::load(kFileName);
    transcript.line(std::string("host: ") + kFileName + " from " + files.resolve(kFileName));
  } else {
    transcript.line(std::string("host: no ") + kFileName + " in the writable folder or the resources");
  }
  if (!serverUrl.empty() && !writeOverlay(serverUrl)) {
    transcript.line(std::string("host: cannot write the ") + kFileName + " that names " + serverUrl);
    return false;
  }
  std::string keys;
  // Lists the keys without their values, since the control token may be among them.
  for (const auto& [key, value] : _config.members()) keys += (keys.empty() ? "" : ", ") + key;
  std::string host = _config["host"].asString();
  transcript.line("host: game server " + (host.empty() ? std::string("none (no \"host\")") : host) +
                  (serverUrl.empty() ? "" : " (--server)"));
  transcript.line("host: configuration keys: " + (keys.empty() ? std::string("none") : keys));
  return true;
}

bool HostConfig::writeOverlay(const std::string& serverUrl) {
  // Starts from the loaded members, so the copy differs from the file only in "host".
  PlistValue::Dict members = _config.members();
  members["host"] = PlistValue::string(serverUrl);
  _config = PlistValue::dict(std::move(members));
  std::string tmpl = (std::filesystem::temp_directory_path() / "valemoor-host-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return false;
  // mkdtemp has replaced the X's in tmpl with the real name. Setting _overlay before the write
  // lets the destructor remove the folder even when the write fails.
  _overlay = tmpl + "/";
  return engine::Files::shared().writeAtomic(_overlay + kFileName, engine::plistText(_config));
}

}  // namespace desktop
