/*
 * Checks two ways of entering text: an on-screen keyboard, whose shift and caps lock stay on from
 * key to key, and a layer that takes typed text only while it is attached to the scene.
 */
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/login/KUiVirtualKeyboard.h"
#include "ui/login/TextFieldLayer.h"

namespace {

using TextInput = FrontEndFixture;

TEST_F(TextInput, TheKeyboardTypesByShiftAndCapsLock)
{
    constexpr int kShift = 0, kBack = 1, kCaps = 4, kSpace = 5, kOne = 8, kMinus = 18, kQ = 20, kSlash = 54;
    const auto pKeyboard = host::MakeRef<KUiVirtualKeyboard>(nullptr);
    pKeyboard->Open();
    // Typed in turn: q, nothing for the unshifted minus, Q by caps lock, 1, then with shift !, _,
    // a space and ?. The last Q is removed again by kBack.
    for (const int nKey : {kQ, kMinus, kCaps, kQ, kOne, kShift, kOne, kMinus, kSpace, kSlash, kQ, kBack})
        TapOn(pKeyboard, fmt::format("key_{}", nKey));
    EXPECT_EQ(pKeyboard->GetText(), "qQ1!_ ?");
    // Shift and caps lock are both on: the letters show by caps lock alone, the digits by shift.
    const auto labelOf = [&](int nKey) {
        return dynamic_cast<const KWndLabeledButton&>(Control(pKeyboard, fmt::format("key_{}", nKey))).GetLabel();
    };
    EXPECT_EQ(labelOf(kQ), "Q");
    EXPECT_EQ(labelOf(kOne), "!");
    TapOn(pKeyboard, fmt::format("key_{}", kCaps));
    EXPECT_EQ(labelOf(kQ), "q");
    EXPECT_EQ(labelOf(kOne), "!");
    TapOn(pKeyboard, fmt::format("key_{}", kQ));
    EXPECT_EQ(pKeyboard->GetText(), "qQ1!_ ?Q");
    TapOn(pKeyboard, fmt::format("key_{}", kBack));
    SaveUiScreenshot("keyboard");

    // Seven characters stand already, so 300 more run past the limit of 255, and the tapped key
    // adds nothing.
    TypeText(std::string(300, 'x'));
    TapOn(pKeyboard, "key_20");
    EXPECT_EQ(pKeyboard->GetText().size(), 255u);
    pKeyboard->Destroy();
    EXPECT_FALSE(pKeyboard->IsOpen());
}

TEST_F(TextInput, TheStripTakesTextWhileItIsInTheScene)
{
    const auto pLayer = host::MakeRef<TextFieldLayer>();
    Scene().AttachChild(pLayer);
    TypeText("chào");
    SaveUiScreenshot("text_strip");
    // The reference in pLayer keeps the layer alive after its removal, so its text can still be
    // read.
    pLayer->RemoveFromParent();
    TypeText("!");
    EXPECT_EQ(pLayer->GetText(), "chào");
}

} // namespace
