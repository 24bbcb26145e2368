// A replacement allocator for a test program to preload (LD_PRELOAD), standing in for one such as a program may be run
// with. It serves every block from the C library's own entry points, behind a header that marks it as its own, and
// aborts when it is handed a block that it did not make: a block that another allocator made, or one of its own that
// reached that other allocator's free, ends the program at once.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

/// Just before each block that this allocator hands out.
struct Header {
    size_t size;     // as asked for; also the block's usable size
    uint32_t offset; // from the start of the C library's block
    uint32_t mark;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t kMark = 0x6d61726bu;
constexpr size_t kLeastAlignment = alignof(std::max_align_t);
static_assert(sizeof(Header) <= kLeastAlignment);

bool IsPowerOfTwo(size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

Header* HeaderOf(void* block)
{
    return static_cast<Header*>(block) - 1;
}

Header* OwnHeader(void* block)
{
    Header* header = HeaderOf(block);
    if (header->mark != kMark)
        abort();
    return header;
}

/// The alignment is a power of two; it is raised to kLeastAlignment, so that the header fits before the block.
void* Allocate(size_t alignment, size_t size)
{
    if (alignment < kLeastAlignment)
        alignment = kLeastAlignment;
    if (alignment > UINT32_MAX || size > SIZE_MAX - alignment) {
        errno = ENOMEM;
        return nullptr;
    }
    auto* start = static_cast<unsigned char*>(__libc_memalign(alignment, size + alignment));
    if (!start)
        return nullptr;
    void* block = start + alignment;
    *HeaderOf(block) = Header{size, static_cast<uint32_t>(alignment), kMark};
    return block;
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    return Allocate(kLeastAlignment, size);
}

void free(void* block)
{
    if (!block)
        return;
    Header* header = OwnHeader(block);
    header->mark = 0;
    __libc_free(reinterpret_cast<unsigned char*>(block) - header->offset);
}

void* calloc(size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void* block = Allocate(kLeastAlignment, count * size);
    if (block)
        memset(block, 0, count * size);
    return block;
}

void* realloc(void* block, size_t size)
{
    if (!block)
        return malloc(size);
    const size_t had = OwnHeader(block)->size;
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* moved = malloc(size);
    if (!moved)
        return nullptr;
    memcpy(moved, block, had < size ? had : size);
    free(block);
    return moved;
}

void* memalign(size_t alignment, size_t size)
{
    if (!IsPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return Allocate(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0)
        return EINVAL;
    void* block = Allocate(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(size_t size)
{
    return Allocate(4096, size);
}

void* pvalloc(size_t size)
{
    return Allocate(4096, (size + 4095) & ~size_t{4095});
}

size_t malloc_usable_size(void* block)
{
    return block ? OwnHeader(block)->size : 0;
}

} // extern "C"
