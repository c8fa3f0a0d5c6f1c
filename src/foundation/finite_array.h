/*
 * Keeps a vector at its full size from the start and counts how many slots at its front are in
 * use.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velkor {

/// A list that allocates once. Adding beyond its capacity throws `std::out_of_range`.
template <class T>
class FiniteArray {
public:
    explicit FiniteArray(int capacity) : _arr(static_cast<size_t>(capacity)) {}

    int Length() const { return _length; }
    bool IsFull() const { return static_cast<size_t>(_length) == _arr.size(); }

    void Add(T element) {
        (*this)[_length] = std::move(element);
        // Counted only after the checked write, so an addition that throws leaves the length as it
        // was.
        ++_length;
    }

    // Checked against the capacity, not the length: `Add` relies on this to reach the first unused
    // slot.
    T& operator[](int index) { return _arr.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return _arr.at(static_cast<size_t>(index)); }
    auto begin() const { return _arr.begin(); }
    auto end() const { return _arr.begin() + _length; }

    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    void Clear() {
        std::ranges::fill(_arr, T{});
        _length = 0;
    }

private:
    std::vector<T> _arr;
    int _length = 0;
};

}  // namespace velkor
