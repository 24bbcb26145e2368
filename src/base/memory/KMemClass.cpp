/*
 * KMemClass keeps a block whose size already fits the request, while KMemClass1 replaces its array
 * with a zeroed one on each call.
 */
#include "base/memory/KMemClass.h"

uint8_t* KMemClass::Alloc(size_t dwSize)
{
    // After Free the length reads as 0, so asking for the old size allocates again.
    if (dwSize != GetMemLen()) {
        Free();
        m_lpMemPtr.reset(static_cast<uint8_t*>(g_MemAlloc(dwSize)));
        m_lpMemLen = dwSize;
    }
    return GetMemPtr();
}

void KMemClass::Free()
{
    m_lpMemPtr.reset();
}

uint8_t* KMemClass1::Alloc(size_t dwSize)
{
    m_lpMemPtr = std::make_unique<uint8_t[]>(dwSize);
    m_lpMemLen = dwSize;
    return GetMemPtr();
}
