/// A new character in the village, in fight mode, with the sample's skills and the skill panel open.
#pragma once

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "net/protocol/CommandRecords.h"
#include "scene/draw/SceneListeners.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/hud/KUiSkillControl.h"

// Listens to the scene for the length of a test: SetUp registers the fixture, and the points then
// reported for the player are handed on to the skill panel. Tests put skills into slots through
// the core with Assign, read them back with Slots, and look at the outgoing messages with Sent.
class HudFixture : public UiFixture, private ISceneWindows {
protected:
    static constexpr int kFist = 1;
    /// Inside the move stick's area.
    static constexpr host::Vec2 kThumb{250, 162};

    using UiFixture::UiFixture;
    // Unregisters before the object goes, so that the scene is not left with a pointer to a dead
    // fixture.
    ~HudFixture() override { ConnectSceneWindows(nullptr); }

    void SetUp() override
    {
        UiFixture::SetUp();
        // Comes before LogIn, whose beats may already report the player's point.
        ConnectSceneWindows(this);
        LogIn();
    }

    void LogIn()
    {
        KNpc& hero = EnterGame();
        hero.m_FightMode = true;
        hero.m_CurrentMana = hero.m_CurrentManaMax = 1000;
        // The unary plus yields plain int values, so that the braced list has one element type.
        for (const int nSkillId : {kFist, +testbed::kFireBall, +testbed::kIceDarts, +testbed::kSparkRing})
            hero.m_SkillList.Add(nSkillId, 1);
        RebuildPanel();
        Beat(2);
        // Stands last, so that Sent starts without the messages of entering the game.
        ClearRecords();
    }

    static void RebuildPanel() { UiReloadGameUIOnScreenResize(); }
    static KUiSkillControl& Panel() { return *KUiSkillControl::GetSelf(); }
    static host::Vec2 SlotPoint(int nSlot) { return CenterOf(*Panel().GetSlotButton(nSlot)); }

    static void Assign(int nSkillId, int nSlot)
    {
        const KUiGameObject skill{CGOG_SKILL_SHORTCUT, static_cast<uint32_t>(nSkillId)};
        g_pCoreShell->OperationRequest(GOI_SET_IMMDIA_SKILL, ParamOf(skill), nSlot);
    }

    /// As the core reports them.
    static std::vector<int> Slots()
    {
        KUiPlayerImmedItemSkill slots;
        g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, ParamOf(slots));
        std::vector<int> ids;
        for (const KUiGameObject& skill : slots.IMmediaSkill)
            ids.push_back(static_cast<int>(skill.uId));
        return ids;
    }

    static KNpc& AddEnemy(uint32_t dwID, int dx, int dy)
    {
        KNpc& npc = AddNpc(testbed::kBoar, dwID, dx, dy);
        npc.Name = "Boar";
        npc.m_Camp = npc.m_CurrentCamp = camp_animal;
        return npc;
    }

    /// The messages of one kind that have been sent since the records were last cleared.
    template <class Record>
    std::vector<Record> Sent() const
    {
        std::vector<Record> records;
        for (const Bytes& message : m_sent) {
            // A message's first byte tells its kind. Record must therefore set its own
            // ProtocolType when default-constructed, and a matching message must be long enough to
            // be read as a Record.
            if (message.front() == Record{}.ProtocolType)
                records.push_back(*ByteReader(message).Read<Record>());
        }
        return records;
    }

private:
    void OnPlayerScreenPoint(float x, float y) override
    {
        // A point that arrives while the panel is hidden or not yet built is dropped.
        if (KUiSkillControl* pPanel = KUiSkillControl::GetIfVisible())
            pPanel->SetRolePoint({x, y});
    }
};
