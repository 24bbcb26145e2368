// The nodes of the popup menu's two layouts. For KPopupMenu only. Engine thread only.
#pragma once

#include "host/scene/Node.h"
#include "widgets/list/KPopupMenu.h"

/// Nodes with their z orders, in screen points, for the caller to hang below the top node.
using PopupMenuNodes = std::vector<host::RefPtr<host::Node>>;

PopupMenuNodes BuildButtonMenu(const KPopupMenuData& menu, uint32_t uDefTextColor);
PopupMenuNodes BuildAnchoredMenu(const KPopupMenuData& menu);
