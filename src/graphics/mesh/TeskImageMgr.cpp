/*
 * Finds models' parts and effects by the id of their name, and reads them from the archives when
 * the lists lack them. The four public loaders share one template, which searches a list sorted by
 * id, picks the reader through an overload for the object's type, and stamps the time of use.
 * CheckBalance goes by that stamp alone. The id and position that callers hand back only shorten
 * the next search.
 */
#include "graphics/mesh/TeskImageMgr.h"

#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "base/text/KStrBase.h"
#include "graphics/mesh/VAniFile.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"
#include "graphics/mesh/VSFXFile.h"
#include "host/app/Clock.h"

TeskImageMgr g_TeskImageMgr;

namespace {

constexpr int64_t kKeepUnusedMs = 12'000;
constexpr size_t kMaxMeshName = 127;
constexpr size_t kMaxSfxName = 127;
constexpr size_t kMaxName = 255;

template <typename T>
using SortedList = std::vector<std::unique_ptr<T>>;

int64_t NowMs()
{
    return int64_t{host::UnixTime()} * 1000;
}

// The hint is tested against both range and id, since insertions and removals shift positions.
// With ids 10, 20 and 30, a search for 20 gives 1, and one for 25 gives ~2, which is -3. A miss is
// thus negative even at the front, where ~0 is -1.
template <typename T>
int FindImage(const SortedList<T>& list, uint32_t id, int hint)
{
    if (hint >= 0 && hint < std::ssize(list) && list[hint]->m_nID == id)
        return hint;
    const auto place = std::ranges::lower_bound(list, id, {}, &T::m_nID);
    const auto index = static_cast<int>(place - list.begin());
    return place != list.end() && (*place)->m_nID == id ? index : ~index;
}

/// Empty when the archives lack the file; no parser takes that.
Bytes ReadElement(std::string_view name, size_t maxNameLength)
{
    // A name that is too long counts as a missing file. Only mesh names can fail this way, as the
    // other kinds are cut beforehand.
    if (name.empty() || name.size() > maxNameLength)
        return {};
    return g_pPakList->ReadElemFile(name).value_or(Bytes());
}

/// Animation, material and effect names are cut to their buffer's length before they are looked up.
std::string_view CutName(std::string_view name, size_t maxNameLength)
{
    return name.substr(0, maxNameLength);
}

/// Model settings name materials loosely: with the other separator, or by the name of the mesh. Letter case needs no
/// candidates of its own, as the archives ignore it.
Bytes ReadMaterial(std::string_view name)
{
    std::string withSlashes(name);
    std::ranges::replace(withSlashes, '\\', '/');
    std::string asMaterial(name);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        asMaterial.replace(dot, std::string::npos, ".mtl");

    // The first candidate in the archives wins: for "a\b.max" these are the name itself, "a/b.max"
    // and "a\b.mtl".
    for (std::string_view candidate : {name, std::string_view(withSlashes), std::string_view(asMaterial)}) {
        candidate = CutName(candidate, kMaxName);
        if (g_pPakList->Contains(candidate))
            return ReadElement(candidate, kMaxName);
    }
    return {};
}

bool LoadNew(VMeshFile& mesh, std::string_view name)
{
    return mesh.LoadMeshFromPakFile(ReadElement(name, kMaxMeshName));
}

bool LoadNew(VMaterial& material, std::string_view name)
{
    // The material is told the name that was asked for, not the candidate that was found.
    return material.LoadMaterialFromPakFile(name, ReadMaterial(name));
}

bool LoadNew(VAniFile& animation, std::string_view name)
{
    return animation.LoadAnimationFromPakFile(ReadElement(CutName(name, kMaxName), kMaxName));
}

bool LoadNew(VSFXFile& effect, std::string_view name)
{
    return effect.LoadSFXFromBuffer(ReadElement(CutName(name, kMaxSfxName), kMaxSfxName));
}

template <typename T>
T* FindOrLoad(SortedList<T>& list, std::string_view name, uint32_t& id, int16_t& hint)
{
    // An id that is in the list wins without a look at the name, so a caller that changes its name
    // must set the id back to 0.
    int index = id != 0 ? FindImage(list, id, hint) : -1;
    if (index < 0) {
        // The caller's id may be that of an earlier name.
        id = g_Name2IdLow(name);
        index = FindImage(list, id, hint);
    }
    if (index < 0) {
        // A failed load leaves a negative hint and no entry in the list, so the next call tries
        // the file again.
        hint = static_cast<int16_t>(index);
        auto object = std::make_unique<T>();
        object->m_nID = id;
        if (!LoadNew(*object, name))
            return nullptr;
        // The complement turns back into the place of insertion, -3 into 2, which keeps the list
        // sorted. Inserting moves the owning pointers but not the objects, so pointers given out
        // earlier stay valid.
        index = ~index;
        list.insert(list.begin() + index, std::move(object));
    }
    // A position above 32,767 does not survive the cast, but a wrong hint fails the id test and
    // costs only a search.
    hint = static_cast<int16_t>(index);
    list[index]->m_nLastUsedTime = NowMs();
    return list[index].get();
}

} // namespace

TeskImageMgr::TeskImageMgr() = default;
// Defined here, where the four classes are complete, because the lists delete their objects.
TeskImageMgr::~TeskImageMgr() = default;

VMeshFile* TeskImageMgr::LoadMeshFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition)
{
    return FindOrLoad(m_mapMeshList, name, uNameId, nImagePosition);
}

VMaterial* TeskImageMgr::LoadMaterialFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition)
{
    return FindOrLoad(m_mapMatList, name, uNameId, nImagePosition);
}

VAniFile* TeskImageMgr::LoadAnimationFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition)
{
    return FindOrLoad(m_mapAniList, name, uNameId, nImagePosition);
}

VSFXFile* TeskImageMgr::LoadSFXFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition)
{
    return FindOrLoad(m_mapSFXList, name, uNameId, nImagePosition);
}

// The four searches by id neither load nor stamp, so they do not keep an object from being
// dropped.
int TeskImageMgr::FindImage_Mesh(uint32_t uImage, int nPossiblePosition) const
{
    return FindImage(m_mapMeshList, uImage, nPossiblePosition);
}

int TeskImageMgr::FindImage_Mat(uint32_t uImage, int nPossiblePosition) const
{
    return FindImage(m_mapMatList, uImage, nPossiblePosition);
}

int TeskImageMgr::FindImage_Ani(uint32_t uImage, int nPossiblePosition) const
{
    return FindImage(m_mapAniList, uImage, nPossiblePosition);
}

int TeskImageMgr::FindImage_SFX(uint32_t uImage, int nPossiblePosition) const
{
    return FindImage(m_mapSFXList, uImage, nPossiblePosition);
}

void TeskImageMgr::CheckBalance()
{
    const auto isStale = [now = NowMs()](const auto& object) { return now - object->m_nLastUsedTime > kKeepUnusedMs; };
    // Must come before the erasing: the test reads the animation and the bound mesh through the
    // mesh's pointers, which would dangle once their lists had dropped them.
    for (const auto& mesh : m_mapMeshList) {
        if (mesh->m_pAniFile && isStale(mesh->m_pAniFile))
            mesh->m_pAniFile = nullptr;
        if (mesh->m_pBindMesh && isStale(mesh->m_pBindMesh))
            mesh->Unbind();
    }
    std::erase_if(m_mapMeshList, isStale);
    std::erase_if(m_mapMatList, isStale);
    std::erase_if(m_mapAniList, isStale);
    std::erase_if(m_mapSFXList, isStale);
}

// Ends the life of every object handed out. Ids kept by callers may stay, as a lookup that misses
// loads again.
void TeskImageMgr::Free()
{
    m_mapMeshList.clear();
    m_mapMatList.clear();
    m_mapAniList.clear();
    m_mapSFXList.clear();
}
