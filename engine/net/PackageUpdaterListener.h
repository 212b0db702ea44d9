#pragma once

namespace engine {

// The package updater's error codes, as the game expects them.
struct PackageError {
  enum Enum { CreateFile = 0, Network = 1, NoNewVersion = 2, Uncompress = 3 };
};

// Receives a PackageUpdater's reports on the main thread. Empty defaults.
class PackageUpdaterListener {
 public:
  virtual ~PackageUpdaterListener() = default;
  // percent 0-100 of total bytes (0 while the total is unknown).
  virtual void onProgress(int percent, double downloaded, double total) {
    (void)percent;
    (void)downloaded;
    (void)total;
  }
  virtual void onSuccess() {}
  virtual void onError(PackageError::Enum code) { (void)code; }
};

}  // namespace engine
