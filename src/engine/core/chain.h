#pragma once

namespace velkor {

/// Lets an object stand in one `Chain`, which it leaves by itself when it is destroyed.
class Link {
public:
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { Unlink(); }

    void Unlink() {
        _previous->_next = _next;
        _next->_previous = _previous;
        _previous = _next = this;
    }

private:
    template <class>
    friend class Chain;

    Link* _previous = this;
    Link* _next = this;
};

/// A first-in, first-out list of objects that derive from `Link`. It neither owns nor allocates.
template <class T>
class Chain {
public:
    ~Chain() {
        while (!IsEmpty()) _ends._next->Unlink();
    }

    bool IsEmpty() const { return _ends._next == &_ends; }

    void PushBack(T& item) {
        Link& link = item;
        link.Unlink();
        link._previous = _ends._previous;
        link._next = &_ends;
        _ends._previous->_next = &link;
        _ends._previous = &link;
    }

    /// Null when the chain is empty.
    T* PopFront() {
        if (IsEmpty()) return nullptr;
        Link* first = _ends._next;
        first->Unlink();
        return static_cast<T*>(first);
    }

private:
    Link _ends;
};

}  // namespace velkor
