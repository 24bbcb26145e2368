// Reference counting for nodes, textures and the other engine objects. Engine thread only.
//
// An object made by MakeRef is deleted with its last reference. Any other object (a member, a local, a global) is
// counted in the same way but never deleted, so a window may be a by-value member of another window.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace host {

template <class T>
class RefPtr;

/// What an object and its weak pointers share: the number of holders (the living object counts as one) and whether
/// the object still lives. It is freed with its last holder. Plain counts, as everything here stays on one thread.
struct LifeToken {
    int holders = 1;
    bool alive = true;

    static LifeToken* Hold(LifeToken* token)
    {
        if (token)
            ++token->holders;
        return token;
    }
    static void Drop(LifeToken* token)
    {
        if (token && --token->holders == 0)
            Free(token);
    }

private:
    static void Free(LifeToken* token);
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void Retain() const { ++m_refCount; }
    void Release() const
    {
        if (--m_refCount == 0 && m_ownedByCount)
            Delete();
    }
    /// Every holder counts once: a RefPtr, a parent node, a cache. The engine keeps no hidden references.
    int GetRefCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref() { EndLife(); }

private:
    template <class T>
    friend RefPtr<T> AdoptRef(std::unique_ptr<T> object);
    template <class T>
    friend class WeakPtr;

    void Delete() const;
    /// The token, made on the first call, with a hold for the caller. Walks and guards take an existing one often.
    LifeToken* HoldLifeToken() const { return LifeToken::Hold(m_lifeToken ? m_lifeToken : MakeLifeToken()); }
    LifeToken* MakeLifeToken() const;
    /// Turns every weak pointer null and lets go of the object's own hold.
    void EndLife() const
    {
        if (m_lifeToken) {
            m_lifeToken->alive = false;
            LifeToken::Drop(std::exchange(m_lifeToken, nullptr));
        }
    }

    mutable int m_refCount = 0;
    mutable bool m_ownedByCount = false;
    mutable LifeToken* m_lifeToken = nullptr;
};

/// A counted reference. It converts to and from a plain pointer; functions take and return plain pointers.
/// It cannot prolong the life of a by-value object and must not outlive one: use WeakPtr there.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->Retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.Get()) {}
    ~RefPtr() { Reset(); }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

/// Hands an object over to its reference count.
template <class T>
RefPtr<T> AdoptRef(std::unique_ptr<T> object)
{
    static_cast<const Ref&>(*object).m_ownedByCount = true;
    return RefPtr<T>(object.release());
}

template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args)
{
    return AdoptRef(std::make_unique<T>(std::forward<Args>(args)...));
}

/// A pointer that turns null once its object has been destroyed, however that object was owned.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : m_object(object)
    {
        if (object)
            m_life = static_cast<const Ref*>(object)->HoldLifeToken();
    }
    WeakPtr(const WeakPtr& other) : m_object(other.m_object), m_life(LifeToken::Hold(other.m_life)) {}
    WeakPtr(WeakPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_life(std::exchange(other.m_life, nullptr))
    {
    }
    ~WeakPtr() { LifeToken::Drop(m_life); }

    WeakPtr& operator=(WeakPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_life, other.m_life);
        return *this;
    }

    T* Get() const { return *this ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return m_life && m_life->alive; }

private:
    T* m_object = nullptr;
    LifeToken* m_life = nullptr;
};

/// Held across a callback that may dispose of an object. A counted object lives until the guard ends; a by-value
/// one may still die with its owner, which IsAlive reports.
class KeepAlive {
public:
    explicit KeepAlive(const Ref* object) : m_object(object)
    {
        if (object)
            object->Retain();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
    ~KeepAlive()
    {
        if (const Ref* object = m_object.Get())
            object->Release();
    }

    bool IsAlive() const { return static_cast<bool>(m_object); }

private:
    WeakPtr<const Ref> m_object;
};

} // namespace host
