// What object boxes and grids share: their style bits, their tints, and the glow around special items.
// Engine thread only.
#pragma once

#include "host/scene/Node.h"
#include "widgets/window/KUiDraggedObject.h"

#include <optional>

class KIniFile;

// Of these, only the tint bit changes what a container does; the others are for its owner to read.
inline constexpr uint32_t OBJCONT_S_DISABLE_PICKPUT = 0x0800;
inline constexpr uint32_t OBJCONT_S_TRACE_PUT_POS = 0x1000;
inline constexpr uint32_t OBJCONT_S_HAVE_BG_COLOR = 0x2000;
inline constexpr uint32_t OBJCONT_S_ACCEPT_FREE = 0x4000;
inline constexpr uint32_t OBJCONT_S_ENABLE_CLICK_EMPTY = 0x8000;

inline constexpr uint8_t kTintOpacity = 200;

struct KContainerColors {
    uint32_t uNormal = 0x0A001E13;
    uint32_t uNotUseable = 0x0A2C0000;
    uint32_t uSpecial = 0x0A654915;
    uint32_t uMouseOver = 0x0A000636;
    uint32_t uPutdown = 0x0A0000FF;
    uint32_t uPriceMarked = 0x0AADB579;
};

/// Reads the section "ObjContColor" of a scheme's common file.
void WndObjContainerInit(const KIniFile& ini);
const KContainerColors& GetContainerColors();
/// The tint that tells whether the player can use the object; 0 for none, and without a core.
uint32_t GetEnviroColor(const KUiDraggedObject& object, int nContainer);

/// Which glow a pool item has: 1 violet, 2 gold, 3 silver, 4 green, any other orange. Needs the core.
std::optional<int> GetGlowKind(uint32_t uId);

/// Makes the pulsing borders of one container. Each is a shade on from the last, unless it follows within 60 ms.
class KQualityBorders {
public:
    /// Null for a kind below 1.
    host::RefPtr<host::Node> Create(host::Size size, int nKind);

private:
    int m_nFrame = 0;
    bool m_bCountDown = false;
    int64_t m_nLastStepTime = 0;
};

/// Two comets that run round a rectangle. Null for one that is less than 2 points either way.
host::RefPtr<host::Node> CreateChaseDots(host::Size size, int nKind);
/// Has a node fade out and in for ever, each in this time.
void Blink(host::Node& node, float seconds);
/// The size of an icon that must fit a cell. A tiny one is enlarged by half.
host::Size FitIcon(host::Size icon, host::Size cell);

/// Tells a second tap from a first.
class KTapTimer {
public:
    void NoteFirstTap();
    /// True for 0.4 s after a first tap, however often it is asked.
    bool IsSecondTap() const;

private:
    std::optional<int64_t> m_nFirstTapTime;
};

/// The window whose node is the parent of this one, while it is visible.
KWndWindow* GetVisibleHolder(const host::Node& container);
/// Sends that window an object message with a copy of the object and the container.
void SendObjectMessage(KWndWindow& container, uint32_t uMsg, KUiDraggedObject object);
