/// Fixed-capacity byte buffers that come from, and return to, a pool, so that steady traffic allocates nothing.
/// An allocator may be used from any thread; a buffer is not locked and belongs to whoever holds it.
#pragma once

#include "net/transport/CriticalSection.h"
#include "net/transport/NodeList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>

class CIOBuffer : private CNodeList::Node {
public:
    class Allocator;
    class InOrderBufferList;

    struct Releaser {
        void operator()(CIOBuffer* pBuffer) const { pBuffer->Release(); }
    };
    /// The holder's reference; dropping it hands the buffer back to its allocator, which must outlive it.
    using Ptr = std::unique_ptr<CIOBuffer, Releaser>;

    CIOBuffer(Allocator& allocator, size_t size);

    std::span<uint8_t> Used() { return {m_data.get(), m_used}; }
    std::span<const uint8_t> Used() const { return {m_data.get(), m_used}; }
    std::span<uint8_t> Free() { return {m_data.get() + m_used, m_size - m_used}; }
    size_t GetSize() const { return m_size; }

    void Empty() { m_used = 0; }
    /// Counts bytes that were written straight into Free().
    void Use(size_t count);
    /// Appends all of the bytes or, when they do not fit, none.
    bool AddData(std::span<const uint8_t> bytes);
    bool AddData(uint8_t byte) { return AddData({&byte, 1}); }
    /// Drops bytes from the front; more than it holds is ignored.
    void RemoveBuffer(size_t count);
    /// Moves the first `count` bytes into a new buffer.
    Ptr SplitBuffer(size_t count);
    Ptr AllocateNewBuffer() const;

    size_t GetSequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(size_t sequenceNumber) { m_sequenceNumber = sequenceNumber; }

private:
    void Release();

    Allocator& m_allocator;
    const size_t m_size;
    size_t m_used = 0;
    size_t m_sequenceNumber = 0;
    std::unique_ptr<uint8_t[]> m_data;
};

class CIOBuffer::Allocator {
public:
    Allocator(size_t bufferSize, size_t maxFreeBuffers);
    virtual ~Allocator();

    /// An empty buffer, from the pool when it has one.
    Ptr Allocate();
    /// Frees the idle buffers.
    void Flush();
    /// An estimate in bytes, for a pool in steady use.
    size_t GetMemoryUsage() const;

protected:
    // Called under the allocator's lock.
    virtual void OnBufferCreated() {}
    virtual void OnBufferAllocated() {}
    virtual void OnBufferReleased() {}

private:
    friend class CIOBuffer;

    void Release(std::unique_ptr<CIOBuffer> pBuffer);
    std::unique_ptr<CIOBuffer> PopFreeBuffer();

    const size_t m_bufferSize;
    const size_t m_maxFreeBuffers;
    CNodeList m_freeList; ///< Owns its buffers.
    CCriticalSection m_criticalSection;
};

/// Hands out buffers in the order of their sequence numbers, whatever order they were filed in.
class CIOBuffer::InOrderBufferList {
public:
    explicit InOrderBufferList(CCriticalSection& criticalSection) : m_criticalSection(criticalSection) {}

    /// A second buffer with the same number is dropped.
    void AddBuffer(Ptr pBuffer);
    /// The buffer whose turn it is, or null.
    Ptr GetNext();
    /// Files `pBuffer` unless it is its turn, and answers like GetNext().
    Ptr GetNext(Ptr pBuffer);
    Ptr ProcessAndGetNext();
    /// Passes the turn to the next number.
    void ProcessBuffer();
    void Reset();

private:
    void File(Ptr pBuffer);
    Ptr TakeNext();

    CCriticalSection& m_criticalSection;
    std::map<size_t, Ptr> m_list;
    size_t m_next = 0;
};
