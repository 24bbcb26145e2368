// A strip along the top of the screen that shows one line as it is typed with the system's input method, for as long
// as the layer is in the scene. Engine thread only.
#pragma once

#include "host/scene/DrawNode.h"
#include "host/widget/EditBox.h"

class TextFieldLayer : public host::Node {
public:
    TextFieldLayer();

    /// UTF-8.
    const std::string& GetText() const { return textField->GetText(); }

protected:
    void OnEnter() override { textField->BeginEditing(); }
    void OnExit() override { textField->EndEditing(); }
    void OnUpdate(float /*seconds*/) override { textlabel->SetText(GetText()); }

private:
    void ShowCaret();

    // Children, which live as long as the layer.
    host::Node* textLayer;
    host::Label* textlabel;
    host::DrawNode* m_pCaret;
    host::EditBox* textField;
};
