/*
 * Moves sprite textures between three places: a pool of parked ones ready for a new page, a list
 * of those still referenced elsewhere, and a two-stage delete queue. New pages are filled from the
 * pool first and get a fresh texture only when nothing there fits. The pump, run after each
 * frame's draw, tells painters to let go and then decides by reference count what is parked, held
 * on or released. The pool's byte total has to follow each change to the pool.
 */
#include "graphics/sprite/TextureRecycler.h"

#include "graphics/sprite/SprLeakLedger.h"
#include "host/app/Clock.h"

#include <algorithm>

namespace {

// The limits are checked before a texture is added, so the last one may carry the pool past the
// byte limit.
constexpr size_t kMaxPooled = 80;
constexpr uint64_t kMaxPooledBytes = uint64_t{48} << 20;
constexpr std::time_t kMaxParkedSeconds = 31;
constexpr int kMinPooledSide = 8;
/// Textures of the ground's size are kept for the ground.
constexpr int kGroundSide = 512;

// Two bytes a pixel whatever the format, so 512 x 512 counts as 524288. Parked textures are
// RGBA4444, for which this is exact.
uint64_t AccountedBytes(const host::Texture& texture)
{
    return uint64_t{2} * texture.GetPixelWidth() * texture.GetPixelHeight();
}

/// A texture that has lost its storage (its context went) is of no use to the pool: held, it would wait for ever, so
/// it is let go like one of an odd size.
bool CanServeAgain(const host::Texture& texture)
{
    return std::min(texture.GetPixelWidth(), texture.GetPixelHeight()) >= kMinPooledSide &&
           texture.GetFormat() == host::PixelFormat::Rgba4444 && texture.HasStorage();
}

} // namespace

bool reuseSameSizeTex(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h)
{
    // The update comes last in the chain, so it is tried only on a texture of the right format
    // that has storage.
    if (!texture || w < 1 || h < 1 || !texture->HasStorage() || texture->GetFormat() != host::PixelFormat::Rgba4444 ||
        !texture->Update(0, 0, w, h, std::as_bytes(pixels)))
        return false;
    // The texture may be larger than the page; the content size confines painters to the part just
    // written.
    texture->SetContentSize({w, h});
    return true;
}

bool TextureRecycler::reuseTextureData(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h)
{
    if (!reuseSameSizeTex(texture, pixels, w, h))
        return false;
    ++g_sprLeak.subN;
    g_sprLeak.subB += uint64_t{2} * w * h;
    return true;
}

bool TextureRecycler::RecycleTexture(TextureRef texture)
{
    if (!texture)
        return false;
    if (!CanServeAgain(*texture)) {
        ++g_sprLeak.why[SprLeakLedger::OddSize];
        enqueueDeferredTexDelete(std::move(texture));
        return false;
    }
    // A count of 1 means that the parameter is the last reference. Refilling a texture that is
    // still referenced would change the picture under its holder.
    if (texture->GetRefCount() != 1) {
        ++g_sprLeak.why[SprLeakLedger::HeldElsewhere];
        Hold(std::move(texture));
        return false;
    }

    // The newcomer replaces parked textures of its size. Going backwards keeps the remaining
    // indexes right while entries are erased.
    for (size_t i = m_TexRecycle.size(); i-- > 0;) {
        if (m_TexRecycle[i].w == texture->GetPixelWidth() && m_TexRecycle[i].h == texture->GetPixelHeight())
            enqueueDeferredTexDelete(Unpark(i));
    }
    // Drops the oldest first. It ends at the latest with an empty pool, which always has room.
    while (!recyclePoolHasRoom())
        enqueueDeferredTexDelete(Unpark(0));
    Park(std::move(texture));
    return true;
}

TextureRef TextureRecycler::AcquireRecycledTexture(int w, int h)
{
    if (w < kMinPooledSide || h < kMinPooledSide)
        return nullptr;
    // An exact fit is preferred, the newest first. It is also the only way to get a ground-sized
    // texture.
    for (size_t i = m_TexRecycle.size(); i-- > 0;) {
        if (m_TexRecycle[i].w == w && m_TexRecycle[i].h == h)
            return Unpark(i);
    }

    // Otherwise the smallest that covers the page is taken. The limit is twice the area plus one
    // because the comparison is strict: for 100 x 100 it is 20001, so 200 x 100 still serves and
    // 256 x 128 does not.
    size_t best = m_TexRecycle.size();
    int64_t bestArea = int64_t{2} * w * h + 1;
    for (size_t i = 0; i < m_TexRecycle.size(); ++i) {
        const RecycledTex& entry = m_TexRecycle[i];
        const bool forGround = entry.w == kGroundSide && entry.h == kGroundSide;
        if (!forGround && entry.w >= w && entry.h >= h && entry.w * entry.h < bestArea) {
            best = i;
            bestArea = entry.w * entry.h;
        }
    }
    return best < m_TexRecycle.size() ? Unpark(best) : nullptr;
}

TextureRef TextureRecycler::makeAtlasTexture(const BinBuffer& page)
{
    if (page.data.empty())
        return nullptr;
    TextureRef texture = AcquireRecycledTexture(page.width, page.height);
    if (texture && !reuseTextureData(texture, page.data, page.width, page.height)) {
        ++g_sprLeak.why[SprLeakLedger::RefillFailed];
        // The texture returns to the pool with a new parking time, and the emptied reference leads
        // on to creating a fresh one.
        Park(std::exchange(texture, nullptr));
    }
    if (!texture) {
        ++g_sprLeak.miss;
        texture = host::Texture::Create(host::PixelFormat::Rgba4444, page.width, page.height,
                                        std::as_bytes(std::span(page.data)));
        if (!texture)
            return nullptr;
        sprLeakNoteImage(SprLeakLedger::kAtlasTag, page.width, page.height);
    }
    texture->SetFilter(host::Filter::Nearest);
    return texture;
}

bool TextureRecycler::recyclePoolHasRoom() const
{
    return m_TexRecycle.size() < kMaxPooled && m_TexRecycleBytes < kMaxPooledBytes;
}

bool TextureRecycler::ageRecyclePool()
{
    const std::time_t now = host::UnixTime();
    const size_t before = m_TexRecycle.size();
    // Backwards, since each removal shifts the entries behind it.
    for (size_t i = before; i-- > 0;) {
        if (now - m_TexRecycle[i].parkedAt >= kMaxParkedSeconds)
            enqueueDeferredTexDelete(Unpark(i));
    }
    return m_TexRecycle.size() != before;
}

void TextureRecycler::drainRecyclePool()
{
    // Counted before the lists are emptied. The textures only join the delete queue here and still
    // wait for their turns in the pump.
    g_sprLeak.why[SprLeakLedger::Drained] += static_cast<uint32_t>(m_RecycleHold.size() + m_TexRecycle.size());
    for (TextureRef& texture : m_RecycleHold)
        enqueueDeferredTexDelete(std::move(texture));
    for (RecycledTex& entry : m_TexRecycle)
        enqueueDeferredTexDelete(std::move(entry.tex));
    m_RecycleHold.clear();
    m_TexRecycle.clear();
    // The entries were moved out without Unpark, so the total must be reset by hand.
    m_TexRecycleBytes = 0;
}

void TextureRecycler::enqueueDeferredTexDelete(TextureRef texture)
{
    if (texture)
        m_DeleteWaitPresent.push_back(std::move(texture));
}

// A texture queued during one frame moves to the second list at that frame's pump and is dealt
// with at the next one, after another draw.
void TextureRecycler::pumpDeferredDeletes()
{
    // The batch holds plain pointers, so it does not raise the reference counts tested below.
    m_UnbindBatch.assign(m_RecycleHold.begin(), m_RecycleHold.end());
    m_UnbindBatch.insert(m_UnbindBatch.end(), m_DeleteAfterPresent.begin(), m_DeleteAfterPresent.end());
    // Must come before the counts are read: the references that painters drop here are what lets a
    // texture reach a count of 1.
    if (!m_UnbindBatch.empty() && m_Unbind)
        m_Unbind(m_UnbindBatch);

    // Textures that lost their storage are let go, those now free are parked, and the others wait
    // for the next pump. Park does not check the limits; RecycleTexture trims the pool when it
    // next parks one.
    for (TextureRef& texture : m_RecycleHold) {
        if (!CanServeAgain(*texture))
            texture.Reset();
        else if (texture->GetRefCount() == 1)
            Park(std::move(texture));
    }
    // Parked and released entries have become null and are dropped here.
    std::erase_if(m_RecycleHold, [](const TextureRef& texture) { return !texture; });

    // One that is still referenced and of no use to the pool is left to its last holder.
    for (TextureRef& texture : m_DeleteAfterPresent) {
        // This is the last reference, so it is counted now and released by the clear below.
        if (texture->GetRefCount() == 1) {
            ++g_sprLeak.delN;
            g_sprLeak.delB += AccountedBytes(*texture);
        } else if (CanServeAgain(*texture)) {
            Hold(std::move(texture));
        }
    }
    m_DeleteAfterPresent.clear();
    // The list is empty after the clear, so the swap moves this frame's textures up and leaves an
    // empty queue for the next frame.
    m_DeleteAfterPresent.swap(m_DeleteWaitPresent);
}

void TextureRecycler::Hold(TextureRef texture)
{
    // Held twice, it would wait for itself for ever.
    if (std::ranges::find(m_RecycleHold, texture.Get(), &TextureRef::Get) == m_RecycleHold.end())
        m_RecycleHold.push_back(std::move(texture));
}

// Adding at the end with the current time keeps the pool sorted by age. The sizes are read before
// the texture is moved away.
void TextureRecycler::Park(TextureRef texture)
{
    m_TexRecycleBytes += AccountedBytes(*texture);
    const int w = texture->GetPixelWidth();
    const int h = texture->GetPixelHeight();
    m_TexRecycle.push_back({std::move(texture), w, h, host::UnixTime()});
}

// Subtracts what Park added, so a texture's pixel size must not change while it is parked. Erasing
// in place keeps the oldest first.
TextureRef TextureRecycler::Unpark(size_t index)
{
    TextureRef texture = std::move(m_TexRecycle[index].tex);
    m_TexRecycle.erase(m_TexRecycle.begin() + static_cast<std::ptrdiff_t>(index));
    m_TexRecycleBytes -= AccountedBytes(*texture);
    return texture;
}
