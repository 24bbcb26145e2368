/*
 * Builds thirty rows of shadow, button and name from three shared scheme sections, and spreads
 * them out when the scheme is loaded. SetObjectList then fills the rows from the top and hides the
 * rest.
 */
#include "ui/dialog/KUiObjectPick.h"

#include "base/text/FixedField.h"

KUiObjectPick::KUiObjectPick() : KGameWindow({.file = "ObjectPick.ini", .bSchemeFirst = true})
{
    for (size_t i = 0; i < kMaxRows; ++i) {
        AddControl(m_ShadowObject[i], "ShadowObject");
        AddControl(m_PickBtn[i], "PickBtn");
        AddControl(m_PickName[i], "PickName");
    }
}

void KUiObjectPick::OnSchemeLoaded(const KIniFile&)
{
    for (size_t i = 0; i < kMaxRows; ++i) {
        // Each row lies below the last; on one spot only the last name could be read.
        KWndShadow& shadow = m_ShadowObject[i];
        // With a window height of 20 and shadows of 30, row 2 starts at 80.
        shadow.SetPosition(m_Width, m_Height + static_cast<int>(i) * shadow.m_Height, true);
        // The scheme places a part relative to its shadow, so the shadow is moved first.
        for (KWndWindow* pPart : std::initializer_list<KWndWindow*>{&m_PickBtn[i], &m_PickName[i]})
            pPart->SetPosition(pPart->m_Left + shadow.m_Left, pPart->m_Top + shadow.m_Top, true);
    }
}

void KUiObjectPick::SetObjectList(std::span<const LISTPICKOBJECT> objects)
{
    KUiObjectPick* pSelf = GetIfVisible();
    for (size_t i = 0; pSelf && i < kMaxRows; ++i) {
        const bool bUsed = i < objects.size();
        pSelf->m_ShadowObject[i].SetShown(bUsed);
        pSelf->m_PickBtn[i].SetShown(bUsed);
        pSelf->m_PickName[i].SetShown(bUsed);
        if (bUsed)
            pSelf->m_PickName[i].SetTextColor(objects[i].szColor, FieldText(objects[i].szObjName));
    }
}
