#pragma once
// Physics entries keyed by the object or collider they stand for. Iteration follows the
// order of insertion and removal, never the keys' addresses, so a run steps, reports and
// writes back in the same order whatever memory the objects happened to get.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace q3d {

struct PhysicsEntry;

template <class Key>
class EntryTable {
  public:
    PhysicsEntry* find(const Key* key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : items_[it->second].get();
    }
    bool contains(const Key* key) const { return index_.count(key) > 0; }

    PhysicsEntry& insert(const Key* key, std::unique_ptr<PhysicsEntry> entry) {
        if (auto it = index_.find(key); it != index_.end()) {
            items_[it->second] = std::move(entry);
            return *items_[it->second];
        }
        index_.emplace(key, items_.size());
        keys_.push_back(key);
        items_.push_back(std::move(entry));
        return *items_.back();
    }

    // Takes the entry out (the last one fills its place); empty when there is none.
    std::unique_ptr<PhysicsEntry> erase(const Key* key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        const std::size_t at = it->second;
        index_.erase(it);
        std::unique_ptr<PhysicsEntry> out = std::move(items_[at]);
        if (at + 1 != items_.size()) {
            items_[at] = std::move(items_.back());
            keys_[at] = keys_.back();
            index_[keys_[at]] = at;
        }
        items_.pop_back();
        keys_.pop_back();
        return out;
    }

    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::unique_ptr<PhysicsEntry>> items_;
    std::vector<const Key*> keys_;
    std::unordered_map<const Key*, std::size_t> index_;  // lookup only: never iterated
};

}  // namespace q3d
