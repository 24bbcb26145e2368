#include "ui/login/TextFieldLayer.h"

#include "host/scene/ColorLayer.h"
#include "widgets/window/KWndWindow.h"

namespace {

constexpr host::Color kStripColor{202, 227, 209};
constexpr float kStripHeight = 50;
constexpr float kStripMargin = 3;
constexpr float kTextInset = 20;
constexpr float kFontSize = 18;
constexpr float kFieldLeft = 30;

} // namespace

TextFieldLayer::TextFieldLayer()
{
    ScheduleUpdate();
    const host::Size view = Wnd_GetVisibleSize();
    const host::Size strip(view.width - 2 * kStripMargin, kStripHeight);
    textLayer = CreateChild<host::ColorLayer>(kStripColor, strip);
    textLayer->SetPosition(kStripMargin, view.height - kStripMargin - kStripHeight);

    textlabel = textLayer->CreateChild<host::Label>("", kFontSize);
    textlabel->SetTextColor(host::kBlack);
    textlabel->SetDimensions({strip.width - kTextInset, strip.height - kTextInset});
    textlabel->SetAlignment(host::HAlign::Center, host::VAlign::Center);
    textlabel->SetPosition(strip.width / 2, strip.height / 2);

    m_pCaret = textLayer->CreateChild<host::DrawNode>();
    m_pCaret->DrawLine({0, kTextInset / 2}, {0, strip.height - kTextInset / 2}, host::kBlack);
    m_pCaret->SetVisible(false);
    textLayer->CreateChild<host::DrawNode>()->DrawRect({}, {strip.width, strip.height}, host::kBlack);

    host::TouchListener* pListener = textLayer->AddTouchListener();
    pListener->onBegan = [this](const host::Touch& touch) {
        const bool bInside = CanBeSeen() && textLayer->ContainsWorldPoint(touch.location);
        if (bInside)
            ShowCaret();
        return bInside;
    };
    pListener->onEnded = [this](const host::Touch&) { ShowCaret(); };

    textField = CreateChild<host::EditBox>();
    textField->SetTouchEnabled(false);
    textField->SetFontSize(kFontSize);
    textField->SetTextColor(host::kBlack);
    textField->SetPlaceholder("Nhập văn bản");
    textField->SetPosition(kFieldLeft, view.height - kStripHeight);
    textField->SetVisible(false);
}

void TextFieldLayer::ShowCaret()
{
    const float fTextWidth = host::Label(GetText(), kFontSize).GetContentSize().width;
    m_pCaret->SetPositionX((textLayer->GetContentSize().width + fTextWidth) / 2);
    m_pCaret->SetVisible(true);
}
