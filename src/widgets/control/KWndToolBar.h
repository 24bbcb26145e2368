// A bar whose buttons are listed in its scheme section, each with the name of its class, and the register of the
// classes that a scheme may name. Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"

struct KComClassInfo {
    std::string szClassType;
    host::RefPtr<KWndWindow> (*pfnCreateObject)() = nullptr;

    template <class T>
    static KComClassInfo Of(std::string_view name)
    {
        return {std::string(name), []() -> host::RefPtr<KWndWindow> { return host::MakeRef<T>(); }};
    }
};

class KComClassFactory {
public:
    static constexpr size_t kCapacity = 64;

    /// The new number of classes; 0 when the name is taken or the register is full.
    int RegisterComClass(const KComClassInfo& one);
    const KComClassInfo* FindComClass(std::string_view classType) const;
    /// By the record's name; null for none.
    const KComClassInfo* FindComClass(const KComClassInfo* pDest) const;
    host::RefPtr<KWndWindow> CreateComObject(std::string_view classType) const;

private:
    std::vector<KComClassInfo> m_Classes;
};

KComClassFactory* gGetComClassFactory();

class KWndToolBar : public KWndImage {
public:
    struct KButtonInfo {
        host::RefPtr<KWndWindow> m_pButton;
        std::string szTitle; ///< Its section.
    };

    /// Replaces the buttons by those of the keys "Button0", "Button1" and on, up to the first that is missing.
    bool Init(const KIniFile& ini, std::string_view section) override;
    void UpdateData() override;
    void PaintWindow() override {}
    /// Passes nothing on.
    int WndProc(uint32_t, uintptr_t, intptr_t, int) override { return 0; }
    void Clone(KWndToolBar& copy) const;

    bool AddOneWindow(const KIniFile& ini, std::string_view section);
    void FreeAllWindow();
    const std::vector<KButtonInfo>& GetButtons() const { return m_Buttons; }

    /// For bars that record the screen.
    virtual void PauseRec() {}
    virtual void SaveRec() {}
    virtual void RecRec() {}

private:
    std::vector<KButtonInfo> m_Buttons;
};
