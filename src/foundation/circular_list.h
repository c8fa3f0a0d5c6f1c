#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velkor {

/// The latest few values, newest first. Once it is full, each addition overwrites the oldest.
template <class T>
class CircularList {
public:
    explicit CircularList(int capacity) : _baseList(static_cast<size_t>(capacity)) {}

    int Length() const { return _length; }
    int Capacity() const { return static_cast<int>(_baseList.size()); }

    void Add(T element) {
        _baseList.at(static_cast<size_t>(_index)) = std::move(element);
        _index = (_index + 1) % Capacity();
        _length = std::min(_length + 1, Capacity());
    }

    /// Age 0 is the newest. Slots not yet written hold default values.
    T& operator[](int age) { return _baseList[SlotOf(age)]; }
    const T& operator[](int age) const { return _baseList[SlotOf(age)]; }
    T& Current() { return (*this)[0]; }
    const T& Current() const { return (*this)[0]; }

    void Clear() { *this = CircularList(Capacity()); }

private:
    size_t SlotOf(int age) const {
        if (age < 0 || age >= Capacity()) throw std::out_of_range("Index outside the circular list");
        return static_cast<size_t>((_index - 1 - age + Capacity()) % Capacity());
    }

    std::vector<T> _baseList;
    int _index = 0;
    int _length = 0;
};

}  // namespace velkor
