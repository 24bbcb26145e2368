// Descriptions that come from the core.
#include "widgets/object/KMouseOver.h"

#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "graphics/image/KImageStore2.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndShell.h"

namespace {

// A repair trade decides first, whatever the container; after that an idle shell or one of the
// three containers gets the plain description. In some other status an item in UOC_MAIL thus
// yields GDI_GAME_OBJ_DESC, while one in UOC_ITEM_TAKE_WITH yields
// GDI_GAME_OBJ_DESC_INCLUDE_TRADEINFO.
unsigned DescriptionQuery(int nContainer)
{
    const UISYS_STATUS eStatus = Wnd_Shell().GetStatus();
    if (eStatus == UIS_S_TRADE_REPAIR)
        return GDI_GAME_OBJ_DESC_INCLUDE_REPAIRINFO;
    const bool bNeverTraded = nContainer == UOC_PUT_ITEM || nContainer == UOC_ORTHER || nContainer == UOC_MAIL;
    return eStatus == UIS_S_IDLE || bNeverTraded ? GDI_GAME_OBJ_DESC : GDI_GAME_OBJ_DESC_INCLUDE_TRADEINFO;
}

struct MaskSprite {
    std::string name;
    int nFrames = 0;
};

MaskSprite FindMaskSprite(const KHoverObject& object)
{
    const int item[] = {static_cast<int>(object.uId), object.nContainer, object.nMarketType};
    std::string name;
    g_pCoreShell->GetGameData(GDI_GETMASK_NPCRES, ParamOf(item), ParamOf(name));
    KImageParam param;
    // The order of the tests matters, because param is read after GetImageParam has succeeded. An
    // empty name, a failed lookup and a width of 0 all give an empty name with 0 frames.
    if (name.empty() || !m_ImageStore.GetImageParam(name, ISI_T_SPR, &param) || param.nWidth == 0)
        return {};
    return {name, param.nNumFrames};
}

} // namespace

void SetMouseHoverObjectDesc(KWndWindow* pWnd, int nObj, const KHoverObject& object, int x, int y, bool bShowButtonDesc)
{
    // Goes before the core check, so the former description closes even when no core can supply a
    // new one.
    g_MouseOver.CancelMouseHoverInfo();
    if (!g_pCoreShell)
        return;
    KUiObjAtContRegion subject = ToCoreObject(object.uGenre, object.uId, object.nContainer);
    subject.Region = {object.nMarketType, object.nMarketType, object.nMarketType, 0};
    std::string text;
    g_pCoreShell->GetGameData(DescriptionQuery(object.nContainer), ParamOf(subject), ParamOf(text));
    const bool bItem = object.uGenre == CGOG_ITEM;
    const MaskSprite mask = bItem ? FindMaskSprite(object) : MaskSprite();

    g_MouseOver.SetMouseHoverInfo(pWnd, nObj, x, y, bShowButtonDesc);
    if (bItem && object.nContainer != UOC_SUPER_SHOP)
        g_MouseOver.PreviewItem(object.uId);
    // A description is read into a buffer of the panel's size: a long one shows its beginning.
    g_MouseOver.SetMouseHoverTitle(TEncodeTextCopy(text.substr(0, KMouseOver::kMaxTitleLength)), mask.name,
                                   mask.nFrames);
}

void SetMouseHoverObjectDesc(KWndWindow* pWnd, int nObj, std::string_view text, int x, int y, bool bShowButtonDesc)
{
    // Copied before the cancel, so the view is not read once the panel has been reset. The cut is
    // made on the raw text, ahead of encoding; a shorter text passes whole.
    const std::string encoded = TEncodeTextCopy(text.substr(0, KMouseOver::kMaxTitleLength));
    g_MouseOver.CancelMouseHoverInfo();
    if (!g_pCoreShell)
        return;
    g_MouseOver.SetMouseHoverInfo(pWnd, nObj, x, y, bShowButtonDesc);
    g_MouseOver.SetMouseHoverTitle(encoded);
}
