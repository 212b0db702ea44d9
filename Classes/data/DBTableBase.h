#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <utility>
#include <vector>

// Every table that has held a row, so that all of them can be emptied at once (before other tables are
// read). Main thread only.
class DBTables {
 public:
  static void clearAll() {
    for (void (*clear)() : tables()) clear();
  }

 protected:
  static std::vector<void (*)()>& tables() {
    static std::vector<void (*)()> all;
    return all;
  }
};

// One process-wide static-data table per row type: rows by id, plus the ids in the order first added
// (file order). All members are static; an object of the class holds nothing. Main thread only.
template <class T, class K>
class DBTableBase : DBTables {
 public:
  using Table = std::map<K, T>;
  using Keys = std::deque<K>;

  DBTableBase() {}
  DBTableBase(const DBTableBase&) {}
  ~DBTableBase() {}

  // Stores a copy under the id unless the id is taken: the first row of an id wins.
  static void addData(const K& id, const T& row) {
    noteTable();
    if (_DBTableInstance.try_emplace(id, row).second) _DBKeys.push_back(id);
  }
  // The same, moving the row in (loaders hand over rows they made); a kept entry takes it when there is one.
  static void addData(const K& id, T&& row) {
    noteTable();
    if (_spareEntries.empty()) {
      if (_DBTableInstance.try_emplace(id, std::move(row)).second) _DBKeys.push_back(id);
      return;
    }
    auto at = _DBTableInstance.lower_bound(id);
    if (at != _DBTableInstance.end() && !(id < at->first)) return;
    typename Table::node_type entry = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    entry.key() = id;
    entry.mapped() = std::move(row);
    _DBTableInstance.insert(at, std::move(entry));
    _DBKeys.push_back(id);
  }
  static bool has(const K& id) { return _DBTableInstance.count(id) != 0; }
  // The stored row (writable, valid until clear()), or null.
  static T* findByID(const K& id) {
    auto it = _DBTableInstance.find(id);
    return it == _DBTableInstance.end() ? nullptr : &it->second;
  }
  // The same as findByID: never inserts.
  static T* get(const K& id) { return findByID(id); }
  static std::size_t size() { return _DBTableInstance.size(); }
  // Ascending id order.
  static typename Table::iterator begin() { return _DBTableInstance.begin(); }
  static typename Table::iterator end() { return _DBTableInstance.end(); }
  static Table& getDBTableInstance() {
    noteTable();
    return _DBTableInstance;
  }
  // File order.
  static Keys& getKeyList() { return _DBKeys; }
  static void clear() {
    _DBTableInstance.clear();
    _DBKeys.clear();
    _spareEntries.clear();
  }
  // Empties the table as clear() does but keeps its entries for the rows moved in next, so that a reload of
  // thousands of rows makes and frees next to none; releaseSpareEntries() frees those no row took.
  static void clearKeepingEntries() {
    _DBKeys.clear();
    _spareEntries.reserve(_spareEntries.size() + _DBTableInstance.size());
    while (!_DBTableInstance.empty()) _spareEntries.push_back(_DBTableInstance.extract(_DBTableInstance.begin()));
  }
  static void releaseSpareEntries() { _spareEntries.clear(); }

 private:
  static void noteTable() {
    if (_noted) return;
    _noted = true;
    tables().push_back(&DBTableBase::clear);
  }

  inline static bool _noted = false;
  inline static Table _DBTableInstance;
  inline static Keys _DBKeys;
  inline static std::vector<typename Table::node_type> _spareEntries;
};
