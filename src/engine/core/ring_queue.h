/*
 * Stores the queue in a vector used as a ring: `_head` marks the front's slot and `_size` counts
 * the elements from there, wrapping past the end. All access by position goes through `Slot`,
 * which turns an offset from the front into a place in the vector. Adding to a full ring first
 * moves everything into a larger vector, while removing resets the slot but keeps it for reuse.
 * Iterators hold such an offset too, not an address.
 */
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace velkor {

/// A first-in first-out queue on a ring of slots, which also reads and erases anywhere, as a deque does.
/// It grows only when it is full and keeps its slots, so a queue that flows steadily allocates nothing.
template <class T>
class RingQueue {
    template <class Queue, class Value>
    class Iterator;

public:
    using value_type = T;
    using iterator = Iterator<RingQueue, T>;
    using const_iterator = Iterator<const RingQueue, const T>;

    RingQueue() = default;
    RingQueue(const RingQueue&) = default;
    RingQueue& operator=(const RingQueue&) = default;
    // Resets the other's head and size along with taking its slots, so that it is left as an empty
    // queue that can be filled again.
    RingQueue(RingQueue&& other) noexcept
        : _slots(std::move(other._slots)),
          _head(std::exchange(other._head, 0)),
          _size(std::exchange(other._size, 0)) {}
    RingQueue& operator=(RingQueue&& other) noexcept {
        _slots = std::move(other._slots);
        _head = std::exchange(other._head, 0);
        _size = std::exchange(other._size, 0);
        return *this;
    }

    bool empty() const { return _size == 0; }
    std::size_t size() const { return _size; }

    /// Counted from the front.
    T& operator[](std::size_t index) { return _slots[Slot(index)]; }
    const T& operator[](std::size_t index) const { return _slots[Slot(index)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    // The queue must not be empty: `_size - 1` would wrap around.
    T& back() { return (*this)[_size - 1]; }
    const T& back() const { return (*this)[_size - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

    template <class... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        // Growing moves the elements, so `arguments` must not refer to one of them.
        if (_size == _slots.size()) Grow();
        T& slot = (*this)[_size++];
        slot = T(std::forward<Arguments>(arguments)...);
        return slot;
    }
    // Takes a copy before any growth, so `push_back(queue.front())` works even on a full ring.
    void push_back(T value) { emplace_back(std::move(value)); }

    void pop_front() {
        front() = T();  // what it holds goes now, not when the slot is next used
        // Goes through `Slot` to wrap: with 8 slots and the head at 7, the new head is 0.
        _head = Slot(1);
        --_size;
    }
    void pop_back() {
        back() = T();
        --_size;
    }

    /// Closes the gap from the nearer end. Gives the element that followed the erased one.
    iterator erase(iterator position) {
        // `position` must point at an element, not at `end()`.
        const std::size_t index = static_cast<std::size_t>(position - begin());
        // With 6 elements and index 1, the front moves into place 1 and is then popped. What was
        // element 2 is now element 1, so the same index names the follower in both branches.
        if (index < _size / 2) {
            for (std::size_t i = index; i > 0; --i) (*this)[i] = std::move((*this)[i - 1]);
            pop_front();
        } else {
            for (std::size_t i = index; i + 1 < _size; ++i) (*this)[i] = std::move((*this)[i + 1]);
            pop_back();
        }
        return begin() + static_cast<std::ptrdiff_t>(index);
    }

    // Pops one by one so that each element's resources are released; the slots stay allocated.
    void clear() {
        while (!empty()) pop_front();
        _head = 0;
    }

private:
    // One subtraction is enough, as the head lies inside the ring and `index` is at most the slot
    // count. With 8 slots and the head at 6, index 3 gives 9, which becomes slot 1.
    std::size_t Slot(std::size_t index) const {
        index += _head;
        return index < _slots.size() ? index : index - _slots.size();
    }

    void Grow() {
        std::vector<T> slots(std::max<std::size_t>(2 * _slots.size(), 8));
        for (std::size_t i = 0; i < _size; ++i) slots[i] = std::move((*this)[i]);
        // The head goes to 0 after the moves above, which still read through the old head. The
        // elements now lie in order from slot 0.
        _slots = std::move(slots);
        _head = 0;
    }

    // Its size is the ring's capacity. Each slot holds a live `T`, a default one where the slot is
    // free, so `T` needs a default constructor and move assignment.
    std::vector<T> _slots;
    std::size_t _head = 0;  ///< the slot of the front
    std::size_t _size = 0;
};

// A position counted from the front. Growth leaves it on the same element, but `pop_front` shifts
// it on to the next one. It points to the queue object itself, so it doesn't follow the elements
// when the queue is moved.
template <class T>
template <class Queue, class Value>
class RingQueue<T>::Iterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    Iterator(Queue* queue, std::size_t index) : _queue(queue), _index(index) {}

    Value& operator*() const { return (*_queue)[_index]; }
    Value* operator->() const { return &**this; }
    Value& operator[](difference_type offset) const { return *(*this + offset); }

    Iterator& operator+=(difference_type offset) {
        // Adds as signed numbers so that a negative offset steps back.
        _index = static_cast<std::size_t>(static_cast<difference_type>(_index) + offset);
        return *this;
    }
    Iterator& operator-=(difference_type offset) { return *this += -offset; }
    Iterator& operator++() { return *this += 1; }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }

    friend Iterator operator+(Iterator it, difference_type offset) { return it += offset; }
    friend Iterator operator+(difference_type offset, Iterator it) { return it += offset; }
    friend Iterator operator-(Iterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return static_cast<difference_type>(a._index) - static_cast<difference_type>(b._index);
    }
    // Compares positions alone, so both iterators must come from the same queue.
    friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a._index <=> b._index; }

private:
    Queue* _queue = nullptr;
    std::size_t _index = 0;
};

}  // namespace velkor
