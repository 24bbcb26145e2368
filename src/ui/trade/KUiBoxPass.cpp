#include "ui/trade/KUiBoxPass.h"

#include "ui/trade/TradeSupport.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

namespace {

/// The keypad builds at most this many digits.
constexpr size_t kMaxKeypadDigits = 15;

/// A password as typed: its leading digits. Past the 32-bit range it is none, as the server could never take it.
std::optional<int> ReadPassword(const KWndEdit& field)
{
    const int64_t nValue = trade::ReadNumber(field.GetText());
    if (nValue > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int>(nValue);
}

/// Writes a number that was typed with leading zeros or trailing letters back in its plain form. A text that reads as
/// 0, or as more than a password can be, is left for the player to see.
void TidyField(KWndEdit& field)
{
    const std::optional<int> nValue = ReadPassword(field);
    if (!nValue || *nValue == 0)
        return;
    const std::string plain = fmt::format("{}", *nValue);
    if (field.GetTrimmedText() != plain)
        field.SetText(plain);
}

/// The new password when both fields hold the same one that the server can take. Otherwise none: a mismatch is told
/// to the requester, a number past the 32-bit range to nobody, and the dialog stays.
std::optional<int> AgreedPassword(KWndEdit& newPass, KWndEdit& repeated, const KWndRequester& requester)
{
    TidyField(newPass);
    TidyField(repeated);
    const std::optional<int> nNew = ReadPassword(newPass);
    const std::optional<int> nRepeated = ReadPassword(repeated);
    if (!nNew || !nRepeated)
        return std::nullopt;
    if (*nNew != *nRepeated) {
        requester.Send(WND_N_DIALOG_RESULT, PASS_MISMATCH, 0);
        return std::nullopt;
    }
    return nNew;
}

} // namespace

KUiBoxPass::KUiBoxPass() : KUiPassDialog("EnterPassword.ini")
{
    AddControl(m_Pass, "PassInput");
    AddButton(m_OkBtn, "OkBtn", [this] {
        // No stored password lies past the 32-bit range, so a longer number is simply wrong.
        const int64_t nValue = trade::ReadNumber(m_Pass.GetText());
        Finish(WND_N_DIALOG_RESULT, m_Requester.GetParam(), trade::ShownAmount(nValue));
    });
    AddButton(m_CancelBtn, "CancelBtn", [] { CloseWindow(true); });
    AddControl(m_VirtualKey, "VirtualKey");
    AddButton(m_DelBtn, "DelBtn", [this] { m_Pass.ClearText(); });
    for (int nDigit = 0; nDigit < static_cast<int>(m_NumBtn.size()); ++nDigit)
        AddButton(m_NumBtn[nDigit], fmt::format("Num{}", nDigit), [this, nDigit] { OnKey(nDigit); });
    On(WND_N_EDIT_CHANGE, m_Pass, [](intptr_t) {});
}

void KUiBoxPass::OnKey(int nDigit)
{
    const std::string& text = m_Pass.GetText();
    if (text.size() < kMaxKeypadDigits)
        m_Pass.SetText(text + static_cast<char>('0' + nDigit));
}

UiCreatePass::UiCreatePass() : KUiPassDialog("NewPassword.ini")
{
    AddControl(m_NewPass, "NewPass");
    AddControl(m_RePass, "ReNewPass");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [] { CloseWindow(true); });
    On(WND_N_EDIT_CHANGE, m_NewPass, [this](intptr_t) { TidyField(m_NewPass); });
    On(WND_N_EDIT_CHANGE, m_RePass, [this](intptr_t) { TidyField(m_RePass); });
}

void UiCreatePass::OnOk()
{
    if (const std::optional<int> nNew = AgreedPassword(m_NewPass, m_RePass, m_Requester))
        Finish(WND_N_DIALOG_RESULT, PASS_CREATED, *nNew);
}

KUiBoxPass2::KUiBoxPass2() : KUiPassDialog("ChangePassword.ini")
{
    AddControl(m_OldPass, "OldPass");
    AddControl(m_NewPass, "NewPass");
    AddControl(m_RePass, "ReNewPass");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [] { CloseWindow(true); });
    for (KWndEdit* pField : {&m_OldPass, &m_NewPass, &m_RePass})
        On(WND_N_EDIT_CHANGE, *pField, [pField](intptr_t) { TidyField(*pField); });
}

void KUiBoxPass2::OnOk()
{
    TidyField(m_OldPass);
    if (const std::optional<int> nNew = AgreedPassword(m_NewPass, m_RePass, m_Requester)) {
        const int nOld = trade::ShownAmount(trade::ReadNumber(m_OldPass.GetText()));
        Finish(WND_N_PASSWORD_CHANGE, static_cast<uintptr_t>(nOld), *nNew);
    }
}
