#pragma once

#include <algorithm>
#include <vector>

// Lists the player object keeps in ascending id order beside the keyed maps they mirror: one change costs a search
// and a shift instead of a rebuild of the whole list, so a reply that changes one element of a large collection
// stays cheap.
namespace id_ordered {

template <class T>
typename std::vector<T>::iterator find(std::vector<T>& list, int id) {
  return std::lower_bound(list.begin(), list.end(), id, [](const T& e, int key) { return e.id < key; });
}

// Replaces the element of the same id, or inserts it in order.
template <class T>
void put(std::vector<T>& list, const T& value) {
  auto it = find(list, value.id);
  if (it != list.end() && it->id == value.id) {
    *it = value;
  } else {
    list.insert(it, value);
  }
}

template <class T>
void erase(std::vector<T>& list, int id) {
  auto it = find(list, id);
  if (it != list.end() && it->id == id) list.erase(it);
}

}  // namespace id_ordered
