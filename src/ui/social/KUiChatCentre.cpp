#include "ui/social/KUiChatCentre.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "net/protocol/ExtendHeader.h"
#include "net/protocol/ProtocolIds.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndColor.h"
#include "widgets/window/WndMessage.h"

namespace {

const std::array<std::string_view, KUiChatCentre::kNumUnits> kUnitNames = {"Hảo hữu"_tcvn, "Phối ngẫu"_tcvn,
                                                                           "Cừu nhân"_tcvn, "Sổ đen"_tcvn};

enum FriendCommand { kSendMail, kWhisper, kRemove, kBlackList };
const std::array<std::string_view, 4> kFriendMenu = {"Gửi thư"_tcvn, "Gửi tin nhắn"_tcvn, "Xóa bỏ "_tcvn,
                                                     "Vào sổ đen"_tcvn};

constexpr uint8_t kEraseFriendId = 2;

#pragma pack(push, 1)
struct ERASE_FRIEND {
    EXTEND_HEADER Extend{pf_friend, kEraseFriendId, 0};
    char friendrole[32]{}; ///< A name of 32 bytes has no zero.
};
static_assert(sizeof(ERASE_FRIEND) == 35);

struct EraseFriendMessage {
    tagExtendProtoHeader Proto{c2s_extendfriend, 37}; // the record less its first byte
    ERASE_FRIEND Erase;
};
#pragma pack(pop)
static_assert(sizeof(EraseFriendMessage) == 38);

bool ValidUnit(int nUnit)
{
    return nUnit >= 0 && nUnit < KUiChatCentre::kNumUnits;
}

std::string_view Named(std::string_view name)
{
    return name.substr(0, name.find('\0'));
}

KPopupMenuData MenuOf(std::span<const std::string_view> texts, int nFontSize)
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        menu.Items[i].szData = texts[i];
    menu.byFontSize = static_cast<uint8_t>(nFontSize);
    return menu;
}

} // namespace

KUiChatCentre::KUiChatCentre() : KGameWindow({.file = R"(\Ui\Ui3\UiChatCentre.ini)"})
{
    AddButton(m_UnitBtnFriend, "UnitBtnFriend", [this] { OnSelUnit(0); });
    AddButton(m_UnitBtnBrother, "UnitBtnBrother", [this] { OnSelUnit(1); });
    AddButton(m_UnitBtnEnemy, "UnitBtnEnemy", [this] { OnSelUnit(2); });
    AddButton(m_UnitBtnOther, "UnitBtnOther", [this] { PopupGroupMenu(); });
    AddControl(m_BgList, "ListBgImg");
    AddControl(m_FriendList, "MemberList");
    AddButton(m_ScrollUpBtn, "ScrollUp", [this] { UpdateGroupMarker(); });
    AddControl(m_TailImg, "TailImg");
    AddButton(m_FindBtn, "FindBtn", [] { KUiSelPlayerNearby::OpenWindow(); });
    AddButton(m_InvisibleBtn, "Invisible", [] {});
    AddButton(m_CloseBtn, "CloseBtn", [this] {
        CancelMenu();
        Hide();
    });
    AddButton(m_ScrollDownBtn, "ScrollDown", [this] { UpdateGroupMarker(); });
    AddButton(m_GroupBtn, "GroupBtn", [] {});

    // The list is the only child that sends these.
    On(WND_N_MSGLIST_CLICK, [this](uintptr_t, intptr_t nRow, int) { PopupFriendMenu(static_cast<int>(nRow)); });
    On(WND_N_MSGLIST_DBLCLICK, [this](uintptr_t, intptr_t nRow, int) {
        if (nRow >= 0 && nRow < static_cast<intptr_t>(m_pFriendList.size()))
            StartWhisper(FieldText(m_pFriendList[nRow].Name));
    });
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        if (uParam == reinterpret_cast<uintptr_t>(this))
            OnMenuChoice(nParam);
    });
}

KUiChatCentre* KUiChatCentre::OpenWindow(bool bShow)
{
    KUiChatCentre* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (bShow) {
        pSelf->BringToTop();
        pSelf->Show();
    } else {
        pSelf->Hide();
    }
    return pSelf;
}

void KUiChatCentre::CloseWindow(bool bDestroy)
{
    KUiChatCentre* pSelf = GetSelf();
    if (!pSelf)
        return;
    pSelf->CancelMenu();
    if (!bDestroy) {
        pSelf->Hide();
        return;
    }
    for (FRIENDINFOLIST& unit : pSelf->m_AllFriendUnits)
        unit.clear();
    pSelf->m_FriendList.Clear();
    pSelf->m_pFriendList.clear();
    pSelf->Destroy();
}

void KUiChatCentre::OnSchemeLoaded(const KIniFile& ini)
{
    m_uFriendOffLineColor = ::GetColor(ini.GetString("MemberList", "OfflineColor", "0,0,0"));
    UpdateGroupMarker();
}

void KUiChatCentre::Initialize()
{
    m_FriendList.Clear();
}

void KUiChatCentre::OnDestroy()
{
    if (m_bPopupMenu && KPopupMenu::GetCaller() == this)
        KPopupMenu::Cancel();
    KGameWindow::OnDestroy();
}

// ---- The groups

int KUiChatCentre::AddFriendInfo(int nUnit, std::string_view name, unsigned char state, bool bSound)
{
    name = Named(name);
    KUiChatCentre* pSelf = GetSelf();
    if (!pSelf || name.empty() || !ValidUnit(nUnit))
        return 0;
    pSelf->m_AllFriendUnits[nUnit][std::string(name)] = state;
    if (state == 1 && bSound)
        UiSoundPlay(UI_SI_FRIEND_ONLINE);
    if (nUnit == pSelf->m_nCurentFriendUnit)
        pSelf->UpdateGroup();
    return 1;
}

int KUiChatCentre::FriendStatus(int nUnit, std::string_view name, unsigned char state)
{
    name = Named(name);
    KUiChatCentre* pSelf = GetSelf();
    if (nUnit < 0 || !pSelf || name.empty() || nUnit >= pSelf->m_nFriendUnitCount)
        return 0;
    FRIENDINFOLIST& unit = pSelf->m_AllFriendUnits[nUnit];
    if (state == kStateRemoved) {
        const auto found = unit.find(name);
        if (found == unit.end())
            return 0;
        unit.erase(found);
    } else {
        unit[std::string(name)] = state;
        if (state == 1)
            UiSoundPlay(UI_SI_FRIEND_ONLINE);
    }
    if (nUnit == pSelf->m_nCurentFriendUnit)
        pSelf->UpdateGroup();
    return 1;
}

void KUiChatCentre::DeleteFriend(int nUnit, std::string_view name)
{
    name = Named(name);
    KUiChatCentre* pSelf = GetSelf();
    if (!pSelf || !ValidUnit(nUnit))
        return;
    FRIENDINFOLIST& unit = pSelf->m_AllFriendUnits[nUnit];
    const auto found = unit.find(name);
    if (found == unit.end())
        return;
    unit.erase(found);
    if (nUnit == pSelf->m_nCurentFriendUnit)
        pSelf->UpdateGroup();
}

int KUiChatCentre::FindUnitIndexByRoleNameAtServerUnit(std::string_view name)
{
    name = Named(name);
    const KUiChatCentre* pSelf = GetSelf();
    if (!pSelf || name.empty())
        return -1;
    for (int i = 0; i < pSelf->m_nFriendUnitCount; ++i) {
        if (pSelf->m_AllFriendUnits[i].contains(name))
            return i;
    }
    return -1;
}

int KUiChatCentre::IsMyFriend(std::string_view name)
{
    name = Named(name);
    const KUiChatCentre* pSelf = GetSelf();
    if (!pSelf || name.empty())
        return 0;
    for (int i = 0; i < kBlackListUnit; ++i) {
        if (pSelf->m_AllFriendUnits[i].contains(name))
            return 1;
    }
    return 0;
}

int KUiChatCentre::GetCount()
{
    const KUiChatCentre* pSelf = GetSelf();
    if (!pSelf)
        return 0;
    size_t count = 0;
    for (int i = 0; i < kBlackListUnit; ++i)
        count += pSelf->m_AllFriendUnits[i].size();
    return static_cast<int>(count);
}

void KUiChatCentre::SendDelete(int nUnit, std::string_view name)
{
    name = Named(name);
    if (name.empty() || !ValidUnit(nUnit) || nUnit == kSpouseUnit)
        return;
    DeleteFriend(nUnit, name);
    if (nUnit == kBlackListUnit) {
        RemoveBlackList(name);
        return;
    }
    if (!g_pCoreShell)
        return;
    EraseFriendMessage message;
    // The field is filled whole when the name is 32 bytes; the server reads it so.
    std::ranges::copy(name.substr(0, sizeof(message.Erase.friendrole)), message.Erase.friendrole);
    g_pCoreShell->SendNewDataToServer(RecordBytes(message));
}

// ---- The rows

void KUiChatCentre::UpdateGroup()
{
    m_FriendList.Clear();
    m_pFriendList.clear();
    const FRIENDINFOLIST& unit = m_AllFriendUnits[m_nCurentFriendUnit];
    if (unit.empty()) {
        UpdateGroupMarker();
        return;
    }
    for (const bool bOnline : {true, false}) {
        for (const auto& [name, state] : unit) {
            if ((state == 1) != bOnline)
                continue;
            KUiPlayerItem& row = m_pFriendList.emplace_back();
            SetField(row.Name, name);
            row.nData = bOnline ? 0 : static_cast<int32_t>(m_uFriendOffLineColor);
        }
    }
    m_FriendList.Show();
    for (size_t i = 0; i < m_pFriendList.size(); ++i)
        m_FriendList.AddLabelBtn(FieldText(m_pFriendList[i].Name), static_cast<int>(i));
    UpdateGroupMarker();
}

void KUiChatCentre::UpdateGroupMarker()
{
    std::array<KWndLabeledButton*, kNumUnits> buttons = {&m_UnitBtnFriend, &m_UnitBtnBrother, &m_UnitBtnEnemy,
                                                         &m_UnitBtnOther};
    for (KWndLabeledButton* pButton : buttons)
        pButton->CheckButton(false);
    buttons[m_nCurentFriendUnit]->CheckButton(true);
    m_GroupBtn.SetLabel(kUnitNames[m_nCurentFriendUnit]);
}

void KUiChatCentre::OnSelUnit(int nUnit)
{
    if (!ValidUnit(nUnit) || nUnit == m_nCurentFriendUnit)
        return;
    m_nCurentFriendUnit = nUnit;
    UpdateGroup();
}

// ---- Menus

void KUiChatCentre::PopupFriendMenu(int nRow)
{
    // What the menu acts on is fixed now: a status push may reorder the rows while it is open.
    m_nMenuRow = nRow;
    m_nMenuUnit = m_nCurentFriendUnit;
    m_MenuName = nRow >= 0 && nRow < static_cast<int>(m_pFriendList.size())
                     ? std::string(FieldText(m_pFriendList[nRow].Name))
                     : std::string();
    KPopupMenuData menu = MenuOf(kFriendMenu, 26);
    menu.nItemWidth = 0;
    menu.nX = m_Left;
    menu.nY = m_Top;
    KPopupMenu::Popup(std::move(menu), this, kFriendMenuBase + static_cast<uint32_t>(nRow));
    KPopupMenu::SetPos(m_Left - 150, m_Top - 100);
    m_bPopupMenu = true;
}

void KUiChatCentre::PopupGroupMenu()
{
    KPopupMenuData menu = MenuOf(kUnitNames, 28);
    menu.nX = m_Left + m_Width;
    menu.nY = m_Top - 30;
    KPopupMenu::Popup(std::move(menu), this, kGroupMenuParam);
    m_bPopupMenu = true;
}

void KUiChatCentre::CancelMenu()
{
    if (m_bPopupMenu && KPopupMenu::GetCaller() == this)
        KPopupMenu::Cancel();
    m_bPopupMenu = false;
}

void KUiChatCentre::OnMenuChoice(intptr_t nParam)
{
    m_bPopupMenu = false;
    const auto p = static_cast<uint32_t>(nParam);
    if ((p >> 25) != 0 && (p & 0x8000) == 0) {
        OnSelUnit(static_cast<int>(p & 0x7FFF));
        return;
    }
    if ((p >> 24) != 0 && static_cast<int>((p >> 16) - kFriendMenuBase) == m_nMenuRow)
        OnFriendCommand(static_cast<int>(p & 0xFFFF));
}

const std::string* KUiChatCentre::MenuTarget() const
{
    if (m_MenuName.empty() || !ValidUnit(m_nMenuUnit) || !m_AllFriendUnits[m_nMenuUnit].contains(m_MenuName))
        return nullptr;
    return &m_MenuName;
}

void KUiChatCentre::OnFriendCommand(int nCommand)
{
    const std::string* pTarget = MenuTarget();
    if (!pTarget)
        return;
    const std::string name = *pTarget;
    switch (nCommand) {
    case kSendMail:
        if (g_pCoreShell && !name.empty()) {
            KUiMailBox::RequestComposeTo(name.c_str());
            g_pCoreShell->OperationRequest(GOI_MAIL_BOX_OPEN, 0, 0);
        }
        break;
    case kWhisper: StartWhisper(name); break;
    case kRemove: SendDelete(m_nMenuUnit, name); break;
    case kBlackList:
        if (m_nMenuUnit == kBlackListUnit)
            break;
        AddBlackList(name);
        AddFriendInfo(kBlackListUnit, name, 0, false);
        break;
    default: break;
    }
}

void KUiChatCentre::StartWhisper(std::string_view name)
{
    if (KUiGetString::GetIfVisible())
        KUiGetString::InputName(name);
    else
        KUiPlayerBar::InputNameMsg(false, name, true);
}
