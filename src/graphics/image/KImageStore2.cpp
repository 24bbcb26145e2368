/*
 * Images live in one vector sorted by id, which is searched by halving and guarded by one lock. A
 * query turns the name into an id, and FindOrLoad finds the entry or inserts and loads it, marks
 * it as used and now and then runs a balance that drops unused sprites and frames. Insertions and
 * erasures shift the entries, so a place remembered by a caller is a hint that FindImage checks
 * against the id. Pictures come from CreateImage alone and outlive balances.
 */
#include "graphics/image/KImageStore2.h"

#include "base/container/ByteReader.h"
#include "base/file/KFilePath.h"
#include "base/text/KStrBase.h"

#include <algorithm>
#include <array>
#include <fmt/compile.h>
#include <limits>

KImageStore2 m_ImageStore;

namespace {

constexpr size_t kInitialCapacity = 128;
// Places in the table travel as int16_t, and so do the complements of insertion points: with 32767
// entries the last insertion point is 32767 and its complement -32768, the lowest value that fits.
constexpr size_t kMaxEntries = std::numeric_limits<int16_t>::max();
constexpr size_t kMaxAdjustColors = 8;
constexpr uint32_t kRgbMask = 0xFFFFFF;

/// 0 for a name that cannot be in the store.
uint32_t NameId(std::string_view name)
{
    return name.size() <= KImageStore2::kMaxNameLength ? g_Name2IdLow(name) : 0;
}

uint32_t PackPathId(std::string_view name)
{
    // Painters come through here, so a name without dot segments to fold stays off the heap.
    std::array<char, KImageStore2::kMaxNameLength> lower;
    // Only one leading slash is dropped here. A one-character name goes the other way, since
    // dropping a slash could leave nothing.
    if (name.size() > 1 && name.size() <= lower.size() && name.find("./") == std::string_view::npos) {
        if (name.front() == '\\' || name.front() == '/')
            name.remove_prefix(1);
        std::ranges::transform(name, lower.begin(), g_CharLower);
        return g_FileName2Id(std::string_view(lower.data(), name.size()));
    }
    const std::string path = g_GetPackPath(name);
    return g_FileName2Id(path.empty() ? name : path);
}

KImageParam Describe(const SPRHEAD& head)
{
    const auto word = [](uint16_t value) { return static_cast<int16_t>(value); };
    return {word(head.Frames),  word(head.Interval), word(head.Width),     word(head.Height),
            word(head.CenterX), word(head.CenterY),  word(head.Directions)};
}

KImageParam Describe(const DQFImageContent& picture)
{
    return {1, 0, static_cast<int16_t>(picture.nWidth), static_cast<int16_t>(picture.nHeight), 0, 0, 1};
}

} // namespace

std::string KImageStore2::ImageNameToKey(std::string_view name, int nFrame, int nNumkey)
{
    return fmt::format(FMT_COMPILE("{}-{}-{}"), PackPathId(name), nFrame, nNumkey);
}

uint32_t KImageStore2::ImageNameToId(std::string_view name)
{
    if (name.empty())
        return 0;
    uint64_t state = 0;
    // The state stays in 64 bits and is cut to 32 only at the end. A byte above 127 is added as a
    // negative number that wraps around; reading it as unsigned would change the ids of such
    // names. For "a", 97 * 0xFFFFFFEF ends in 0xFFFFF98F, and the last step makes that 0xEDCBAFF7.
    for (const char c : name)
        state = (state + static_cast<uint64_t>(static_cast<int8_t>(g_CharLower(c)))) % 0x8000000B * 0xFFFFFFEF;
    return static_cast<uint32_t>(state) ^ 0x12345678;
}

bool KImageStore2::GetImageParam(std::string_view name, int nType, KImageParam* pImageData)
{
    const uint32_t uImage = NameId(name);
    if (uImage == 0)
        return false;

    const KAutoCriticalSection lock(m_ImageProcessLock);
    // An entry already in the table is answered without FindOrLoad, so this query neither marks it
    // as used nor counts as an access.
    int position = FindImage(uImage);
    if (position < 0) {
        int16_t hint = -1;
        if (!FindOrLoad(name, uImage, hint, 0, nType))
            return false;
        // FindOrLoad may have run a balance that moved entries, so the place comes from the hint
        // it wrote.
        position = hint;
    }
    const Entry& entry = m_ObjectList[position];
    if (entry.nType != nType || (!entry.pSprite && !entry.pPicture))
        return false;
    if (pImageData)
        *pImageData = entry.pSprite ? Describe(entry.pSprite->head) : Describe(*entry.pPicture);
    return true;
}

std::optional<KImageStore2::Image> KImageStore2::GetImage(std::string_view name, uint32_t& uImage,
                                                          int16_t& nImagePosition, int nFrame, int nType)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return std::nullopt;
    if (uImage == 0)
        uImage = NameId(name);
    if (uImage == 0)
        return std::nullopt;
    const KAutoCriticalSection lock(m_ImageProcessLock);
    return FindOrLoad(name, uImage, nImagePosition, nFrame, nType);
}

bool KImageStore2::GetImageFrameParam(std::string_view name, int nType, int /*nFrame*/, KRPosition2* pOffset,
                                      KRPosition2* pSize)
{
    uint32_t uImage = 0;
    int16_t position = -1;
    const auto image = GetImage(name, uImage, position, 0, nType);
    if (!image)
        return false;
    const auto frame = ByteReader(image->frame).ReadPadded<SPRFRAME>();
    if (pOffset)
        *pOffset = {frame.OffsetX, frame.OffsetY};
    if (pSize && image->pPicture)
        *pSize = {image->pPicture->nWidth, image->pPicture->nHeight};
    else if (pSize)
        *pSize = {frame.Width, frame.Height};
    return true;
}

int KImageStore2::GetImagePixelAlpha(std::string_view name, int nType, int nFrame, int nX, int nY)
{
    KRPosition2 size{};
    if (nType != ISI_T_BITMAP16 || !GetImageFrameParam(name, nType, nFrame, nullptr, &size))
        return 0;
    return nX >= 0 && nY >= 0 && nX < size.nX && nY < size.nY ? 255 : 0;
}

bool KImageStore2::Init()
{
    // Free takes the lock itself, so it runs before the lock is taken here.
    Free();
    const KAutoCriticalSection lock(m_ImageProcessLock);
    m_ObjectList.reserve(kInitialCapacity);
    return true;
}

void KImageStore2::Free()
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    // Assigning a new vector gives back the table's memory, which clear() would keep. The balance
    // limits and adjust colours stay.
    m_ObjectList = std::vector<Entry>();
    m_uImageAccessCounter = 0;
}

void KImageStore2::FreeImage(std::string_view name)
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    if (const int position = FindImage(NameId(name)); position >= 0)
        m_ObjectList.erase(m_ObjectList.begin() + position);
}

void KImageStore2::ForgetMissingImages()
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    std::erase_if(m_ObjectList, [](const Entry& entry) { return !entry.pSprite && !entry.pPicture; });
}

void KImageStore2::SetBalanceParam(int nNumImage, unsigned uCheckPoint)
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    m_nBalanceNum = nNumImage;
    m_uCheckPoint = uCheckPoint;
}

uint32_t KImageStore2::CreateImage(std::string_view name, int nWidth, int nHeight, int nType)
{
    const uint32_t uImage = NameId(name);
    if (nType != ISI_T_BITMAP16 || nWidth < 1 || nHeight < 1 || uImage == 0)
        return 0;
    const KAutoCriticalSection lock(m_ImageProcessLock);
    const int position = FindImage(uImage);
    // A name also counts as taken while its entry is only the trace of a failed load, until
    // ForgetMissingImages, FreeImage or a balance drops it.
    if (position >= 0 || m_ObjectList.size() == kMaxEntries)
        return 0;

    Entry& entry = *m_ObjectList.emplace(m_ObjectList.begin() + ~position);
    entry.uId = uImage;
    entry.pPicture = std::make_unique<DQFImageContent>(
        DQFImageContent{nWidth, nHeight, std::vector<uint16_t>(static_cast<size_t>(nWidth) * nHeight)});
    return uImage;
}

DQFImageContent* KImageStore2::GetExistedCreateBitmap(std::string_view name, uint32_t uImage, int16_t& nImagePosition)
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    nImagePosition = static_cast<int16_t>(FindImage(uImage != 0 ? uImage : NameId(name), nImagePosition));
    return nImagePosition >= 0 ? m_ObjectList[nImagePosition].pPicture.get() : nullptr;
}

bool KImageStore2::CreateBitmapSurface(std::string_view name, uint32_t& uImage, int16_t& nImagePosition)
{
    if (uImage == 0)
        uImage = NameId(name);
    GetExistedCreateBitmap(name, uImage, nImagePosition);
    return false;
}

unsigned KImageStore2::SetAdjustColorList(std::span<const uint32_t> colors)
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    m_SprAdjustColorList.clear();
    for (const uint32_t color : colors.first(std::min(colors.size(), kMaxAdjustColors)))
        m_SprAdjustColorList.push_back(color & kRgbMask);
    return static_cast<unsigned>(m_SprAdjustColorList.size());
}

std::span<const uint8_t> KImageStore2::GetAdjustColorPalette(int nISPosition, uint32_t uColor)
{
    const KAutoCriticalSection lock(m_ImageProcessLock);
    if (nISPosition < 0 || nISPosition >= std::ssize(m_ObjectList) || !m_ObjectList[nISPosition].pSprite)
        return {};
    if (std::ranges::count(m_SprAdjustColorList, uColor & kRgbMask) > 0)
        return {};
    return m_ObjectList[nISPosition].pSprite->Palette();
}

void KImageStore2::LoadImage(std::string_view name, Entry& entry)
{
    std::optional<SprHeader> sprite = entry.nType == ISI_T_SPR ? SprGetHeader(name) : std::nullopt;
    if (!sprite)
        return;
    // FrameBytes indexes the slots by frame number, so there is one per frame; a sprite held whole
    // needs none. The head has to be read before the sprite is moved from.
    if (!sprite->bWhole)
        entry.frames.resize(sprite->head.Frames);
    entry.pSprite = std::make_unique<SprHeader>(std::move(*sprite));
}

std::span<const uint8_t> KImageStore2::FrameBytes(Entry& entry, int nFrame)
{
    const SprHeader& sprite = *entry.pSprite;
    if (nFrame < 0 || nFrame >= sprite.head.Frames)
        return {};
    if (sprite.bWhole) {
        const auto place = sprite.FrameEntry(nFrame);
        ByteReader data(sprite.FrameData());
        return place && data.Seek(place->Offset) ? data.Rest() : ByteSpan();
    }
    FrameSlot& slot = entry.frames[nFrame];
    slot.bRef = true;
    if (slot.data.empty())
        slot.data = SprGetFrame(sprite, nFrame);
    return slot.data;
}

std::optional<KImageStore2::Image> KImageStore2::UseEntry(Entry& entry, int nFrame)
{
    // Set before the outcome is known, so a name that keeps being asked for in vain keeps its
    // entry, and its file is not searched for again after each balance.
    entry.bRef = true;
    if (entry.pPicture)
        return Image{entry.pPicture.get(), nullptr, {}};
    const ByteSpan frame = entry.pSprite ? FrameBytes(entry, nFrame) : ByteSpan();
    if (frame.size() < sizeof(SPRFRAME))
        return std::nullopt;
    return Image{nullptr, entry.pSprite.get(), frame};
}

int KImageStore2::FindImage(uint32_t uImage, int nPossiblePosition) const
{
    // The id is compared because a remembered place may by now hold another entry; on a mismatch
    // the search below decides.
    if (nPossiblePosition >= 0 && nPossiblePosition < std::ssize(m_ObjectList) &&
        m_ObjectList[nPossiblePosition].uId == uImage)
        return nPossiblePosition;
    // The result is the place, or its complement when the id is absent: with ids 10, 20 and 30, a
    // search for 25 gives ~2, which is -3, and ~ turns it back into 2. Plain negation would not
    // do, as place 0 would look found.
    const auto found = std::ranges::lower_bound(m_ObjectList, uImage, {}, &Entry::uId);
    const int position = static_cast<int>(found - m_ObjectList.begin());
    return found != m_ObjectList.end() && found->uId == uImage ? position : ~position;
}

std::optional<KImageStore2::Image> KImageStore2::FindOrLoad(std::string_view name, uint32_t uImage,
                                                            int16_t& nImagePosition, int nFrame, int nType)
{
    int position = FindImage(uImage, nImagePosition);
    if (position < 0) {
        if (m_ObjectList.size() == kMaxEntries)
            return std::nullopt;
        position = ~position;
        Entry& entry = *m_ObjectList.emplace(m_ObjectList.begin() + position);
        entry.uId = uImage;
        entry.nType = nType;
        LoadImage(name, entry);
    }

    Entry& entry = m_ObjectList[position];
    const auto image = entry.nType == nType ? UseEntry(entry, nFrame) : std::nullopt;
    // With the default limits, accesses count once there are 385 entries, and the 385th such
    // access runs the balance. The image outlives it because UseEntry has just marked its entry
    // and frame, and its pointers lead to heap memory that stays put when entries shift. The
    // reference to the entry does not, so the place is searched for again.
    if (std::ssize(m_ObjectList) > m_nBalanceNum && ++m_uImageAccessCounter > m_uCheckPoint) {
        CheckBalance();
        position = FindImage(uImage);
    }
    nImagePosition = static_cast<int16_t>(position);
    return image;
}

void KImageStore2::CheckBalance()
{
    m_uImageAccessCounter = 0;
    // Marks are tested before they are cleared, so an entry goes after a whole interval without
    // use. A sprite that stays still loses the frames not read in that interval, and they are read
    // again on demand.
    std::erase_if(m_ObjectList, [](const Entry& entry) { return !entry.bRef && !entry.pPicture; });
    for (Entry& entry : m_ObjectList) {
        entry.bRef = false;
        for (FrameSlot& slot : entry.frames) {
            if (!slot.bRef)
                slot.data = Bytes();
            slot.bRef = false;
        }
    }
}
