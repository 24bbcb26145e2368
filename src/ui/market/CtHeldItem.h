// The bag item that a sell dialog holds until it is listed: the bag's pool index, the display copy that the dialog
// shows, its name, and the item's record as it was when it came in. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"

#include <cstdint>
#include <string>

class CtHeldItem {
public:
    /// Takes the bag item at that pool index, giving back the copy held before. False, keeping what it held, when the
    /// item's record or its copy can't be made.
    bool Take(uint32_t uItem);
    /// Gives the display copy back and holds nothing.
    void Release();

    bool IsHeld() const { return m_nCopy != 0 && m_uSource != 0; }
    /// Whether the index is the held item's, as the bag or as its copy counts it.
    bool Holds(uint32_t uIndex) const;
    /// Whether the bag slot still holds the item that came in: another may have taken the slot since.
    bool IsStillInBag() const;

    int Copy() const { return m_nCopy; }
    uint32_t Source() const { return m_uSource; }
    const std::string& Name() const { return m_szName; }

private:
    int m_nCopy = 0;
    uint32_t m_uSource = 0;
    PostMsgItem m_Record{};
    std::string m_szName;
};
