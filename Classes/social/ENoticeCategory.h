#pragma once

// The two tabs of the mailbox.
struct ENoticeCategory {
  enum Enum { Game = 1, System = 2 };
};
