// Intrusive reference counting. Because the count lives in the object, a Ref or a Weak can be made
// from any plain pointer, `this` inside a constructor included. Nothing here is thread-safe.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace apsis {

namespace detail {

// Shared by an object and its weak references, and outlives the object.
struct Lifeline {
    int holders = 1;
    bool alive = true;

    void release() {
        if (--holders == 0) delete this;
    }
};

}  // namespace detail

// Base of everything held by Ref. Create instances with make<T>().
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    int refCount() const { return count_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted();

    // From now on every Weak to this object reads as empty, although Refs may keep it in memory.
    void expireWeakRefs() const { lifeline()->alive = false; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    friend class Value;

    void retain() const { ++count_; }
    void release() const {
        if (--count_ == 0) destroy();
    }
    void destroy() const;
    detail::Lifeline* lifeline() const;

    // Starts at one, which make<T>() adopts, so a Ref made and dropped by a constructor is harmless.
    mutable int count_ = 1;
    mutable detail::Lifeline* lifeline_ = nullptr;
};

// A strong reference. Copying and destroying one works with a forward-declared T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object, object) {}
    Ref(const Ref& other) : Ref(other.object_, other.counted_) {}
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.object_, other.counted_) {}
    ~Ref() {
        if (counted_) counted_->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    // Takes over the count with which a new object starts.
    static Ref adopt(T* object) {
        Ref ref;
        ref.object_ = object;
        ref.counted_ = object;
        return ref;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { Ref().swap(*this); }

    // The same object as a U, or empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(object_);
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return counted_ == other.counted_;
    }
    bool operator==(const T* other) const { return object_ == other; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    Ref(T* object, const RefCounted* counted) : object_(object), counted_(counted) {
        if (counted_) counted_->retain();
    }
    void swap(Ref& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
    }

    T* object_ = nullptr;
    const RefCounted* counted_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// A reference that does not keep its object. It is empty once the object is destroyed or, for a
// scene node, disposed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : Weak(object, object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& ref) : Weak(ref.object_, ref.counted_) {}
    Weak(const Weak& other) : object_(other.object_), counted_(other.counted_), lifeline_(other.lifeline_) {
        if (lifeline_) ++lifeline_->holders;
    }
    Weak(Weak&& other) noexcept { swap(other); }
    ~Weak() {
        if (lifeline_) lifeline_->release();
    }

    Weak& operator=(Weak other) noexcept {
        swap(other);
        return *this;
    }

    bool expired() const { return !lifeline_ || !lifeline_->alive; }
    Ref<T> lock() const { return expired() ? Ref<T>() : Ref<T>(object_, counted_); }
    void reset() { Weak().swap(*this); }

    // True while this still refers to `object`.
    bool is(const T* object) const { return !expired() && object_ == object; }

private:
    Weak(T* object, const RefCounted* counted)
        : object_(object), counted_(counted), lifeline_(counted ? counted->lifeline() : nullptr) {
        if (lifeline_) ++lifeline_->holders;
    }
    void swap(Weak& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
        std::swap(lifeline_, other.lifeline_);
    }

    T* object_ = nullptr;
    const RefCounted* counted_ = nullptr;
    detail::Lifeline* lifeline_ = nullptr;
};

template <class T>
Weak(const Ref<T>&) -> Weak<T>;

namespace detail {

template <class T, class Fn, class... Args>
    requires std::is_invocable_v<Fn&, T&, Args...>
decltype(auto) callOn(Fn& fn, T& owner, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<std::remove_const_t<Fn>>) {
        return (owner.*fn)(std::forward<Args>(args)...);
    } else {
        return fn(owner, std::forward<Args>(args)...);
    }
}

template <class T, class Fn>
class WhileAlive {
public:
    WhileAlive(Weak<T> owner, Fn fn) : owner_(std::move(owner)), fn_(std::move(fn)) {}

    template <class... Args, class Result = std::decay_t<std::invoke_result_t<Fn&, T&, Args...>>>
    Result operator()(Args&&... args) const {
        if (const Ref<T> owner = owner_.lock()) return callOn(fn_, *owner, std::forward<Args>(args)...);
        return Result();
    }

private:
    Weak<T> owner_;
    mutable Fn fn_;
};

}  // namespace detail

// Makes a callback that may be stored anywhere: it calls `fn(owner, arguments...)` while the owner
// lives, keeps it for the length of the call, and afterwards does nothing and gives a default result.
//
//     button->setOnClick(whileAlive(this, [item](SaleDialog& dialog) { dialog.confirm(item); }));
//     button->setOnClick(whileAlive(this, &SaleDialog::close));
template <class T, class Fn>
auto whileAlive(T* owner, Fn fn) {
    return detail::WhileAlive<T, Fn>(owner, std::move(fn));
}

template <class T, class Fn>
auto whileAlive(const Ref<T>& owner, Fn fn) {
    return detail::WhileAlive<T, Fn>(owner, std::move(fn));
}

}  // namespace apsis
