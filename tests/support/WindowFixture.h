// A test of windows: the engine with the two nodes that windows hang from, fonts, colours, a store for scheme files and
// pictures, and a shell that records what the widgets ask of it. A test of the real shell installs that one instead.
#pragma once

#include "tests/support/HostFixture.h"
#include "tests/support/SampleFonts.h"
#include "tests/support/ScratchStore.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

#include <gmock/gmock.h>

class RecordingWndShell : public IWndShell {
public:
    std::string GetSchemeFolder() const override { return schemeFolder; }
    UISYS_STATUS GetStatus() const override { return status; }
    bool IsEditingLayout() const override { return bEditingLayout; }
    bool IsSignetOpen() const override { return bSignetOpen; }
    std::optional<SEC_SAVE> LoadCustomPos(std::string_view section) override { return places[std::string(section)]; }
    void SaveCustomPos(const SEC_SAVE& place) override { places[place.szKey] = place; }
    void PlayButtonSound() override { ++nButtonSounds; }
    void PlayWindowSound() override { ++nWindowSounds; }
    void OpenLayoutEditor() override { calls.emplace_back("OpenLayoutEditor"); }
    void SelectInLayoutEditor(KWndWindow& control) override;
    void OpenItemActions(KWndWindow& caller, const KUiDraggedObject& object, int nContainer) override;
    void PlaceItemActions(host::Node* pPanel, int x, int y, bool bShow) override;
    int ItemActionsWidth() const override { return itemActionsWidth; }
    void EngraveItem(const KUiDraggedObject& object) override;
    void SetImmediItem(const ITEM_PICKDROP_PLACE& place, int nSlot) override;

    std::string schemeFolder = R"(\Ui\Ui3)";
    UISYS_STATUS status = UIS_S_IDLE;
    bool bEditingLayout = false;
    bool bSignetOpen = false;
    std::map<std::string, SEC_SAVE> places;
    int nButtonSounds = 0;
    int nWindowSounds = 0;
    std::optional<tagPOINT> itemActionsAt; ///< While they show.
    int itemActionsWidth = 180;
    std::vector<std::string> calls; ///< The others, as "Name arguments".
};

/// A parent or a requester that keeps the messages that reach it.
class RecordingWindow : public KWndWindow {
public:
    struct Message {
        uint32_t uMsg;
        uintptr_t uParam;
        intptr_t nParam;

        bool operator==(const Message&) const = default;
    };

    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    /// The messages since the last call.
    std::vector<Message> Take() { return std::exchange(messages, {}); }

    std::vector<Message> messages;
    std::vector<KUiDraggedObject> objects; ///< Copies of what object messages pointed to; their uParam is kept as 0.
};

void PrintTo(const RecordingWindow::Message& message, std::ostream* out);

class WindowFixture : public HostFixture {
protected:
    using Message = RecordingWindow::Message;

    explicit WindowFixture(int windowWidth = 800, int windowHeight = 600);
    ~WindowFixture() override;

    /// UI heartbeats: each breathes, paints and lets 1/20 s pass.
    static void Beat(int count = 1);

    /// Stores a file in the scheme folder. Here, as in Scheme, blanks part the lines, and '~' stands for a blank.
    void PutScheme(std::string_view file, std::string_view text);
    static KIniFile Scheme(std::string_view text);
    /// Stores a sprite file with one plain frame for each colour.
    void PutSprite(std::string_view name, const std::vector<host::Color>& frames, int width = 16, int height = 16);
    /// Makes a control a child of m_parent and has it read these keys, such as "Left=10 Width=40".
    void Mount(KWndWindow& control, std::string_view keys);

    ScratchStore m_store;
    SampleFonts m_fonts;
    RecordingWndShell m_shell;
    /// A top-level window over the whole screen, which takes no touches itself.
    RecordingWindow m_parent;
};
