#pragma once

#include <memory>
#include <stdexcept>

namespace velkor {

/// Base of the objects that a `Ref` can point to.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() = default;

    /// Makes every `Ref` to this object read as empty, ahead of its destructor.
    void ExpireRefs() { _life.reset(); }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<const bool> _life = std::make_shared<const bool>();
};

/// Thrown when code uses an object that is absent or has been destroyed.
struct MissingObjectError : std::logic_error {
    MissingObjectError() : std::logic_error("The object is absent or has been destroyed") {}
};

/// A pointer that owns nothing and reads as empty once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : Ref(&object) {}
    Ref(T* object) : _object(object) {
        if (object) _life = static_cast<const Referable*>(object)->_life;
    }

    template <class Derived>
        requires std::is_convertible_v<Derived*, T*>
    Ref(const Ref<Derived>& other) : _object(other.Get()), _life(other._life) {}

    T* Get() const { return _life.expired() ? nullptr : _object; }
    explicit operator bool() const { return !_life.expired(); }

    T& operator*() const {
        if (_life.expired()) throw MissingObjectError();
        return *_object;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* _object = nullptr;
    std::weak_ptr<const bool> _life;
};

}  // namespace velkor
