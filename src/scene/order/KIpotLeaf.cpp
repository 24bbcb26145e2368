/*
 * Places a fixed leaf from its record, cuts such a leaf in two, and takes a moving leaf out of
 * whichever list holds it.
 */
#include "scene/order/KIpotLeaf.h"

#include "scene/order/KBuildinObj.h"
#include "scene/order/LeafList.h"

KIpotBuildinObj::KIpotBuildinObj(KBuildinObj& record)
    : KIpotLeaf(IPOTL_T_BUILDIN_OBJ), oEndPos{record.oPos2.x, record.oPos2.y}, fAngleXY(record.fAngleXY),
      fNodicalY(record.fNodicalY), pBio(&record)
{
    oPosition = {record.oPos1.x, record.oPos1.y};
}

bool KIpotBuildinObj::IsWall() const
{
    return pBio && pBio->SortManner() == SPBIO_P_SORTMANNER_LINE;
}

std::optional<KIpotBuildinObj> KIpotBuildinObj::Clone(tagPOINT cut)
{
    if (cut.x == oEndPos.x)
        return std::nullopt;
    // Set before the copy, so both parts carry the flag; the copy is made before oEndPos moves, so
    // the second part keeps the old end.
    bImgPart = true;
    KIpotBuildinObj second = *this;
    second.oPosition = cut;
    oEndPos = cut;
    return second;
}

void KIpotRuntimeObj::Pluck()
{
    if (ppList)
        UnlinkLeaf(*ppList, *this);
    ppList = nullptr;
    pParentBranch = nullptr;
    pParentLeaf = nullptr;
    pNextBuildin = nullptr;
}
