// The auto-play settings: section "AutoPlayer" of the private settings file, loaded, saved, restored and pushed to the
// core page by page in tab order. The keys "S_%d" (n = 0..4) hold the series order.
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/shell/KUiBase.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

// LoadConfig and SaveSetting both build their keys here, S_0 to S_4, so the names read and the
// names written cannot drift apart.
std::string SeriesKey(int n)
{
    return fmt::format("S_{}", n);
}

} // namespace

// Passes the file on to the pages even when it is null, and creates the series and errand windows
// in that case too; only reading their values needs a file.
void KUiAutoPlay::LoadConfig(KIniFile* pFile)
{
    if (!m_pSelf)
        return;
    KUiAutoPlay& self = *m_pSelf;
    self.m_RecoverPad.LoadConfig(pFile);
    self.m_PickPad.LoadConfig(pFile);
    self.m_FightPad.LoadConfig(pFile);
    self.m_MovePad.LoadConfig(pFile);
    self.m_HomePad.LoadConfig(pFile);
    self.m_OtherPad.LoadConfig(pFile);
    UiAutoSeries::OpenWindow(0, 0, true);
    // The errand window has to exist before PriLoadConfig can fill it further down.
    // CloseWindow(false) then hides it and keeps the object, where true would destroy it.
    UiAutoDTask::OpenWindow(0, 0, true);
    UiAutoDTask::CloseWindow(false);
    if (!pFile)
        return;
    std::array<uint8_t, 5> order = {0, 1, 2, 3, 4};
    for (int n = 0; n < 5; ++n) {
        const int nValue = pFile->GetInteger(kSection, SeriesKey(n), -1);
        // -1 marks a missing key, and one missing key discards the whole order. With S_0 = 4, S_1
        // = 3 and S_2 absent, the loop stops at n = 2 and puts back 0, 1, 2, 3, 4, so values
        // already read never mix with default ones.
        if (nValue == -1) {
            order = {0, 1, 2, 3, 4};
            break;
        }
        order[n] = static_cast<uint8_t>(nValue);
    }
    UiAutoSeries::SetSeriesList(order.data());
    if (UiAutoDTask* pTask = UiAutoDTask::GetSelf())
        pTask->PriLoadConfig(pFile);
}

void KUiAutoPlay::SaveSetting(KIniFile* pFile)
{
    if (!m_pSelf)
        return;
    const KUiAutoPlay& self = *m_pSelf;
    self.m_RecoverPad.SaveSetting(pFile);
    self.m_PickPad.SaveSetting(pFile);
    self.m_FightPad.SaveSetting(pFile);
    self.m_MovePad.SaveSetting(pFile);
    self.m_HomePad.SaveSetting(pFile);
    self.m_OtherPad.SaveSetting(pFile);
    if (!pFile)
        return;
    std::array<uint8_t, 5> order = {0, 1, 2, 3, 4};
    UiAutoSeries::GetSeriesList(order.data());
    for (int n = 0; n < 5; ++n)
        pFile->WriteInteger(kSection, SeriesKey(n), order[n]);
    // Without an errand window nothing is written for it, and its keys in the file stay as they
    // are.
    if (const UiAutoDTask* pTask = UiAutoDTask::GetSelf())
        pTask->PriSaveSetting(pFile);
}

void KUiAutoPlay::SyncSetting()
{
    if (!m_pSelf)
        return;
    constexpr uint32_t kMainSkillGroup = 6;
    if (KUiSkillControl::GetIfVisible())
        Sync(kMainSkillGroup, 0, static_cast<uint32_t>(KUiSkillControl::GetSkillSlotIndex(0)));
    const KUiAutoPlay& self = *m_pSelf;
    self.m_RecoverPad.SyncSetting();
    self.m_PickPad.SyncSetting();
    self.m_FightPad.SyncSetting();
    self.m_MovePad.SyncSetting();
    self.m_HomePad.SyncSetting();
    self.m_OtherPad.SyncSetting();
}

void KUiAutoPlay::RestoreDefaultSettings()
{
    if (m_StartBtn.IsButtonChecked()) {
        m_StartBtn.CheckButton(false);
        Step(AUTO_STOP, AUTO_STOP_FIGHT);
        Step(AUTO_STOP, AUTO_STOP_MOVE);
    }
    if (KIniFile* pFile = g_UiBase.GetPrivateSettingFile()) {
        // The section is erased first so that LoadConfig finds no stored keys and falls back to
        // defaults. LoadConfig reads through pFile, so it has to run before the file is closed.
        pFile->EraseSection(kSection);
        m_RecoverPad.ResetDefaultSettings();
        m_PickPad.ResetDefaultSettings();
        m_FightPad.ResetDefaultSettings();
        m_MovePad.ResetDefaultSettings();
        m_OtherPad.ResetDefaultSettings();
        if (!UiAutoDTask::GetSelf())
            UiAutoDTask::OpenWindow(0, 0, true);
        if (UiAutoDTask* pTask = UiAutoDTask::GetSelf())
            pTask->PriResetDefault();
        LoadConfig(pFile);
        g_UiBase.ClosePrivateSettingFile(false);
    }
    m_StartBtn.CheckButton(false);
    m_MovePad.m_CurCoordSel = 0;
    m_HomePad.m_StepNo = 0;
    m_OtherPad.m_DTSettingBtn.Enable(true);
    // RunErrandTick waits while the game time is below m_nDNextActTime; a deadline left over here
    // would hold back the next run.
    m_nDNextActTime = m_nDOldChType = m_nDTStep = m_nNextDTime = m_nDTSaveID = m_nPassOldType = m_nScanCity = 0;
    m_DTSellPMap.clear();
    SyncSetting();
    g_UiBase.SavePrivateConfig();
}
