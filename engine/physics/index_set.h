#pragma once
// A set of small indices as bits: marking is one OR, and a walk visits the members in
// increasing order without sorting.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class IndexSet {
  public:
    void Insert(std::size_t index) {
        if (index / 64 >= words_.size()) words_.resize(index / 64 + 1, 0);
        words_[index / 64] |= std::uint64_t{1} << (index % 64);
    }
    void Erase(std::size_t index) {
        if (index / 64 < words_.size()) words_[index / 64] &= ~(std::uint64_t{1} << (index % 64));
    }
    bool Contains(std::size_t index) const {
        return index / 64 < words_.size() && (words_[index / 64] >> (index % 64)) & 1;
    }
    // `index` takes over the membership of `from`, which leaves (a swap-remove's move).
    void MoveInto(std::size_t from, std::size_t index) {
        bool member = Contains(from);
        Erase(from);
        if (member)
            Insert(index);
        else
            Erase(index);
    }
    // Calls `visit(index)` for each member in increasing order; a member is dropped when
    // `visit` returns true. Members added meanwhile at higher indices are visited too.
    template <class F>
    void Drain(F&& visit) {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            std::uint64_t seen = 0;
            while (std::uint64_t left = words_[w] & ~seen) {
                int bit = std::countr_zero(left);
                std::uint64_t mask = std::uint64_t{1} << bit;
                seen |= mask;
                if (visit(w * 64 + static_cast<std::size_t>(bit))) words_[w] &= ~mask;
            }
        }
    }

  private:
    std::vector<std::uint64_t> words_;
};

}  // namespace engine::physics_detail
