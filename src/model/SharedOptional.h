#pragma once
// An optional value shared between copies until one of them is written to: copying a screen
// (a save's snapshot, an undo step) then costs a count instead of a copy of its whole wiring.
//
// Reads through a const object never copy. Writes, and any access through a non-const object,
// first take a copy of their own when the value is shared. Copies are made and dropped on one
// thread at a time per value; another thread may read a copy it is handed as long as its owner
// keeps that copy alive.

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

namespace vm {

template <class T>
class SharedOptional
{
public:
    using value_type = T;

    SharedOptional() = default;
    SharedOptional(std::nullopt_t) {}
    SharedOptional(const T &value) : m_value(std::make_shared<T>(value)) {}
    SharedOptional(T &&value) : m_value(std::make_shared<T>(std::move(value))) {}
    SharedOptional(const std::optional<T> &value)
    {
        if (value)
            m_value = std::make_shared<T>(*value);
    }
    SharedOptional(std::optional<T> &&value)
    {
        if (value)
            m_value = std::make_shared<T>(std::move(*value));
    }

    SharedOptional &operator=(std::nullopt_t)
    {
        m_value.reset();
        return *this;
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }

    const T &operator*() const { return *m_value; }
    T &operator*() { return own(); }
    const T *operator->() const { return m_value.get(); }
    T *operator->() { return &own(); }

    const T &value() const
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    T &value()
    {
        if (!m_value)
            throw std::bad_optional_access();
        return own();
    }
    template <class U>
    T value_or(U &&fallback) const
    {
        return m_value ? *m_value : static_cast<T>(std::forward<U>(fallback));
    }

    template <class... Args>
    T &emplace(Args &&...args)
    {
        m_value = std::make_shared<T>(std::forward<Args>(args)...);
        return *m_value;
    }
    void reset() { m_value.reset(); }

    // A plain optional holding a copy, for code that keeps the value apart from its screen.
    std::optional<T> toOptional() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }

    // True when both hold the very same value, without comparing it.
    bool sharesWith(const SharedOptional &other) const { return m_value && m_value == other.m_value; }

    friend bool operator==(const SharedOptional &a, const SharedOptional &b)
    {
        if (a.m_value == b.m_value)
            return true;
        if (!a.m_value || !b.m_value)
            return false;
        return *a.m_value == *b.m_value;
    }
    friend bool operator==(const SharedOptional &a, std::nullopt_t) { return !a.m_value; }
    friend bool operator==(const SharedOptional &a, const T &b) { return a.m_value && *a.m_value == b; }
    // Spelled out: std::optional's own comparison would take this whole object for a value.
    friend bool operator==(const SharedOptional &a, const std::optional<T> &b)
    {
        return a.m_value ? b && *a.m_value == *b : !b;
    }

private:
    T &own()
    {
        if (m_value.use_count() > 1)
            m_value = std::make_shared<T>(*m_value);
        else
            // Pairs with the release of the last other copy dropped, possibly on another thread,
            // so its reads are done before this one writes.
            std::atomic_thread_fence(std::memory_order_acquire);
        return *m_value;
    }

    std::shared_ptr<T> m_value;
};

} // namespace vm
