#pragma once

#include <string>
#include <vector>

namespace engine {

// What one read could not hand over, for the test that walks every layout.
struct LayoutReport {
  struct Entry {
    std::string file;      // the layout file, as read (".ccbi" added)
    std::string nodePath;  // "/root/children/0"
    std::string name;      // member, selector, custom property or include path
    std::string target;    // "root" or "owner"; empty for customs and includes
  };
  std::vector<Entry> members;    // not handled
  std::vector<Entry> selectors;  // taps and button events not resolved
  std::vector<Entry> calls;      // timeline calls not resolved
  std::vector<Entry> customs;    // custom properties not handled
  std::vector<Entry> includes;   // sub-layouts left out (missing or unreadable)

  bool empty() const {
    return members.empty() && selectors.empty() && calls.empty() && customs.empty() && includes.empty();
  }
};

}  // namespace engine
