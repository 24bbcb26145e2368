# The layers, lowest first, and the layers that each may include. The build and the layering check both read this.

set(ORVO_LAYERS host base net graphics scene core widgets ui update app)

set(ORVO_USES_host "")
set(ORVO_USES_base host)
set(ORVO_USES_net host base)
set(ORVO_USES_graphics host base)
set(ORVO_USES_scene host base graphics)
set(ORVO_USES_core host base net graphics scene)
set(ORVO_USES_widgets host base net graphics scene core)
set(ORVO_USES_ui host base net graphics scene core widgets)
set(ORVO_USES_update host base)
set(ORVO_USES_app host base net graphics scene core widgets ui update)
