#pragma once
// A map of maps: reading an absent outer key makes an empty inner map, so a read never fails.
#include <map>

namespace KOVA {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
  public:
    // Creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto outer = this->find(key1);
        return outer != this->end() && outer->second.count(key2) > 0;
    }
};

}  // namespace KOVA
