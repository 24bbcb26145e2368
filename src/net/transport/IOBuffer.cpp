/*
 * Circulates buffers between their holders and a pool. Allocate reuses an idle buffer or creates
 * one, and dropping the Ptr leads through CIOBuffer::Release back to the allocator, which keeps it
 * or deletes it. Within a buffer, m_used divides the filled front from the free rest.
 * InOrderBufferList is a separate layer that holds early buffers back until m_next reaches their
 * number.
 */
#include "net/transport/IOBuffer.h"

#include <algorithm>

// The storage starts uninitialised, so only the bytes in Used() have a meaning.
CIOBuffer::CIOBuffer(Allocator& allocator, size_t size)
    : m_allocator(allocator), m_size(size), m_data(std::make_unique_for_overwrite<uint8_t[]>(size))
{
}

void CIOBuffer::Use(size_t count)
{
    // Capped at the capacity: with 90 of 100 bytes used, Use(20) ends at 100.
    m_used += std::min(count, m_size - m_used);
}

bool CIOBuffer::AddData(std::span<const uint8_t> bytes)
{
    if (bytes.size() > Free().size())
        return false;
    // Between plain pointers, which the library copies as a block; through the spans' iterators it went byte by byte.
    std::copy_n(bytes.data(), bytes.size(), m_data.get() + m_used);
    m_used += bytes.size();
    return true;
}

void CIOBuffer::RemoveBuffer(size_t count)
{
    if (count == 0 || count > m_used)
        return;
    // The ranges may overlap; a forward copy is right because the target lies before the source.
    std::ranges::copy(Used().subspan(count), m_data.get());
    m_used -= count;
}

CIOBuffer::Ptr CIOBuffer::SplitBuffer(size_t count)
{
    // Asking for more than is held moves everything. The copy must come before the removal, which
    // overwrites the front, and the new buffer does not inherit the sequence number.
    count = std::min(count, m_used);
    Ptr pFront = AllocateNewBuffer();
    pFront->AddData(Used().first(count));
    RemoveBuffer(count);
    return pFront;
}

CIOBuffer::Ptr CIOBuffer::AllocateNewBuffer() const
{
    return m_allocator.Allocate();
}

void CIOBuffer::Release()
{
    m_used = 0;
    m_sequenceNumber = 0;
    // The allocator may delete this object during the call, so no member may be touched after it.
    m_allocator.Release(std::unique_ptr<CIOBuffer>(this));
}

CIOBuffer::Allocator::Allocator(size_t bufferSize, size_t maxFreeBuffers)
    : m_bufferSize(bufferSize), m_maxFreeBuffers(maxFreeBuffers)
{
}

CIOBuffer::Allocator::~Allocator()
{
    // The node list does not delete what it links, so the idle buffers must be freed here.
    Flush();
}

CIOBuffer::Ptr CIOBuffer::Allocator::Allocate()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    std::unique_ptr<CIOBuffer> pBuffer = PopFreeBuffer();
    if (!pBuffer) {
        pBuffer = std::make_unique<CIOBuffer>(*this, m_bufferSize);
        OnBufferCreated();
    }
    OnBufferAllocated();
    return Ptr(pBuffer.release());
}

void CIOBuffer::Allocator::Flush()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    while (m_freeList.Count() > 0)
        PopFreeBuffer();
}

size_t CIOBuffer::Allocator::GetMemoryUsage() const
{
    constexpr size_t OVERHEAD_PER_BUFFER = 128;
    constexpr size_t BUFFERS_IN_USE = 4;
    // For 4096-byte buffers and a limit of 2 this gives (4096 + 128) * 6 = 25344.
    return (m_bufferSize + OVERHEAD_PER_BUFFER) * (m_maxFreeBuffers + BUFFERS_IN_USE);
}

void CIOBuffer::Allocator::Release(std::unique_ptr<CIOBuffer> pBuffer)
{
    const CCriticalSection::Owner lock(m_criticalSection);
    OnBufferReleased();
    // When the pool is full the unique_ptr keeps the buffer and deletes it.
    if (m_freeList.Count() < m_maxFreeBuffers)
        m_freeList.PushNode(pBuffer.release());
}

std::unique_ptr<CIOBuffer> CIOBuffer::Allocator::PopFreeBuffer()
{
    return std::unique_ptr<CIOBuffer>(static_cast<CIOBuffer*>(m_freeList.PopNode()));
}

void CIOBuffer::InOrderBufferList::AddBuffer(Ptr pBuffer)
{
    const CCriticalSection::Owner lock(m_criticalSection);
    File(std::move(pBuffer));
}

CIOBuffer::Ptr CIOBuffer::InOrderBufferList::GetNext()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    return TakeNext();
}

CIOBuffer::Ptr CIOBuffer::InOrderBufferList::GetNext(Ptr pBuffer)
{
    const CCriticalSection::Owner lock(m_criticalSection);
    // Handing a buffer out does not pass the turn. If 1 arrives first it is filed and null comes
    // back; 0 is then returned directly, and ProcessAndGetNext moves the turn to 1 and returns the
    // filed buffer.
    if (pBuffer->GetSequenceNumber() == m_next)
        return pBuffer;
    File(std::move(pBuffer));
    return TakeNext();
}

CIOBuffer::Ptr CIOBuffer::InOrderBufferList::ProcessAndGetNext()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    ++m_next;
    return TakeNext();
}

void CIOBuffer::InOrderBufferList::ProcessBuffer()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    ++m_next;
}

void CIOBuffer::InOrderBufferList::Reset()
{
    const CCriticalSection::Owner lock(m_criticalSection);
    m_next = 0;
}

void CIOBuffer::InOrderBufferList::File(Ptr pBuffer)
{
    const size_t sequenceNumber = pBuffer->GetSequenceNumber();
    // For a number already filed, try_emplace leaves pBuffer unmoved, so the newcomer goes back to
    // its pool and the first one stays.
    m_list.try_emplace(sequenceNumber, std::move(pBuffer));
}

CIOBuffer::Ptr CIOBuffer::InOrderBufferList::TakeNext()
{
    // Extracting a number that was not filed gives an empty handle, hence null.
    auto entry = m_list.extract(m_next);
    return entry ? std::move(entry.mapped()) : nullptr;
}
