/*
 * Offers a fixed number of rewards as picture buttons with captions, and reports the index of the
 * one clicked. OpenWindow creates the window, then ShowInfo fills it from the question, or
 * destroys it if the number of answers does not fit. Each answer's text carries both its caption
 * and the kind that picks its picture from m_Images, which OnSchemeLoaded must have filled by
 * then. The texts are placed by the buttons' positions, so the layout follows the scheme.
 */
#include "ui/dialog/UiShowPrize.h"

#include "base/text/KStrBase.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/DialogText.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr size_t kMaxCaptionLength = 99;

/// At least two lines of the window's font, or `nFallback` when that font is too small to be real.
void FitText(KWndText& text, int nLeft, int nWidth, int nFallback)
{
    constexpr int kSmallestFont = 8;
    // A font of 12 asks for a height of 24, while one of 6 takes the fallback. The cap keeps the
    // doubling within an int.
    const int nLeast = text.m_nFontSize < kSmallestFont ? nFallback : 2 * std::min<int>(text.m_nFontSize, INT16_MAX);
    text.SetSize(nWidth, std::max(text.m_Height, nLeast));
    text.SetPosition(nLeft, text.m_Top);
    text.SetMultiLine(true);
}

} // namespace

UiShowPrize::UiShowPrize() : KGameWindow({.file = R"(\Ui\Ui3\Showprize.ini)", .bSchemeFirst = true})
{
    for (int i = 0; i < kRewardCount; ++i) {
        // The scheme's names count from 1, but the index that OnReceive sends counts from 0.
        AddButton(m_BtnReward[i], fmt::format("BtnReward{}", i + 1), [this, i] { OnReceive(i); });
        AddControl(m_TextReward[i], fmt::format("TextReward{}", i + 1));
    }
    AddControl(m_InfoText, "InfoText");
}

void UiShowPrize::OnSchemeLoaded(const KIniFile& ini)
{
    static constexpr std::pair<KIND_REWARD, std::string_view> kKeys[] = {
        {REWARD_MONEY, "ImgMoney"},   {REWARD_EXP, "ImgExp"},           {REWARD_RANDOM, "ImgRandom"},
        {REWARD_STONE, "ImgStone"},   {REWARD_MEDICINE, "ImgMedicine"}, {REWARD_EQUIP, "ImgEquip"},
        {REWARD_VIOLET, "ImgViolet"}, {REWARD_GOLD, "ImgGold"},         {REWARD_CLOUD, "ImgCloud"},
    };
    for (const auto& [kind, key] : kKeys)
        m_Images[kind] = ini.GetString("Main", key);
    FitDesignFrame(ini.GetInteger("Main", "Width"), ini.GetInteger("Main", "Height"));
}

UiShowPrize* UiShowPrize::OpenWindow(const KUiQuestionAndAnswer* pContent)
{
    UiShowPrize& self = *Create();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    // In place: its own Show would jump to the end of a slide.
    self.KWndImage::Show();
    self.BringToTop();
    self.ShowInfo(pContent);
    // Not &self: ShowInfo may have destroyed the window.
    return m_pSelf;
}

int UiShowPrize::GetPrizeIndex(int nType)
{
    // Gives the first button of that kind when several share it, and -1 when there is no window or
    // no match.
    for (int i = 0; m_pSelf && i < kRewardCount; ++i) {
        if (m_pSelf->m_ImgIndex[i] == nType)
            return i;
    }
    return -1;
}

void UiShowPrize::OnReceive(int nSelIndex)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nSelIndex);
    Destroy();
}

void UiShowPrize::ShowInfo(const KUiQuestionAndAnswer* pContent)
{
    if (!pContent || pContent->AnswerCount() != kRewardCount)
        return Destroy();
    if (const std::string_view question = CountedText(pContent->Question, pContent->QuestionLen); !question.empty())
        LayoutInfoText(question);
    for (int i = 0; i < kRewardCount; ++i)
        ShowReward(i, CountedText(pContent->Answer[i].AnswerText, pContent->Answer[i].AnswerLen));
}

void UiShowPrize::ShowReward(int nIndex, std::string_view answer)
{
    std::string_view caption;
    int nKind = REWARD_MONEY;
    // "Potion/5" gives the caption "Potion" and kind 5. Without a slash the caption stays empty
    // and the kind is REWARD_MONEY, as it is for a number outside the known kinds. The range check
    // also keeps the kind usable as an index into m_Images.
    if (const size_t slash = answer.find('/'); slash != std::string_view::npos) {
        caption = answer.substr(0, std::min(slash, kMaxCaptionLength));
        nKind = g_Atoi(answer.substr(slash + 1));
    }
    m_ImgIndex[nIndex] = nKind > REWARD_NONE && nKind < REWARD_NUM ? static_cast<KIND_REWARD>(nKind) : REWARD_MONEY;
    LayoutRewardText(nIndex, caption);
    m_BtnReward[nIndex].SetImage(m_Images[m_ImgIndex[nIndex]]);
    m_BtnReward[nIndex].SetToolTipInfo(caption);
}

void UiShowPrize::LayoutInfoText(std::string_view text)
{
    constexpr int kMargins = 56;
    constexpr int kLeastWidth = 32;
    // A window 300 wide gives a text of 244 that starts at 28. One of 80 is too narrow for the
    // margins and is used in full; one of 20 still gets a text of 32, starting at 0.
    const int nWidth = m_Width >= kMargins + kLeastWidth ? m_Width - kMargins : std::max(m_Width, kLeastWidth);
    FitText(m_InfoText, std::max((m_Width - nWidth) / 2, 0), nWidth, 28);
    m_InfoText.SetAlignment(host::HAlign::Center, host::VAlign::Center);
    m_InfoText.SetText(text);
}

void UiShowPrize::LayoutRewardText(int nIndex, std::string_view caption)
{
    constexpr int kEdge = 6;
    constexpr int kLeastHalfWidth = 4;
    const auto centreOf = [this](int i) { return m_BtnReward[i].m_Left + std::max(m_BtnReward[i].m_Width, 1) / 2; };
    const int nCentre = centreOf(nIndex);
    // The text may reach halfway to the neighbouring buttons, or to 6 from the window's edge,
    // which takes the buttons to be in order from left to right. The nearer limit then counts for
    // both sides, to keep the text centred on its button. With centres at 50 and 150, the first
    // has limits 6 and 100, so half its width is 44 and it spans 6 to 94.
    const int nLeft = nIndex > 0 ? std::max((centreOf(nIndex - 1) + nCentre) / 2, kEdge) : kEdge;
    const int nRight =
        nIndex + 1 < kRewardCount ? std::min((nCentre + centreOf(nIndex + 1)) / 2, m_Width - kEdge) : m_Width - kEdge;
    const int nHalf = std::max(std::min(nCentre - nLeft, nRight - nCentre), kLeastHalfWidth);

    KWndText& text = m_TextReward[nIndex];
    FitText(text, nCentre - nHalf, 2 * nHalf, 24);
    text.SetAlignment(host::HAlign::Center, host::VAlign::Top);
    if (!caption.empty())
        text.SetText(caption);
}

void UiShowPrize::FitDesignFrame(int designW, int designH)
{
    constexpr float kLeastScale = 0.05f;
    // Nothing to do without a design size, or when the window is at least that large already.
    if (designW < 1 || designH < 1 || (m_Width >= designW && m_Height >= designH))
        return;
    // One factor for both axes keeps the proportions. A window of 400 x 300 with a design of 800 x
    // 500 gets min(0.5, 0.6) = 0.5: it is laid out at 800 x 500 and drawn at 400 x 250, about the
    // same centre.
    const float scale = std::clamp(std::min(1.0f * m_Width / designW, 1.0f * m_Height / designH), kLeastScale, 1.0f);
    // Taken before SetSize changes the width and height it is worked out from.
    const host::Vec2 centre(m_Left + m_Width * 0.5f, m_Top + m_Height * 0.5f);

    SetSize(designW, designH);
    SetImage(GetImageName());
    for (KWndWindow* pChild = GetFirstChild(); pChild; pChild = pChild->GetNextWnd())
        pChild->ResetPosition();
    // The entrance would slide it back to the scheme's place.
    StopAllActions();
    SetPosition(static_cast<int>(centre.x - scale * m_Width / 2), static_cast<int>(centre.y - scale * m_Height / 2));

    // A current scale near 0 counts as 1, or the product would leave the window too small to see.
    const auto scaled = [scale](float current) { return (current < 0.01f ? 1 : current) * scale; };
    SetScale(scaled(GetScaleX()), scaled(GetScaleY()));
}
