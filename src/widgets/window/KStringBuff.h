// A text buffer whose capacity doubles from a minimum and never returns to it except by Reset. Any one thread.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

class KStringBuff {
public:
    explicit KStringBuff(size_t nMinLen = 0) : m_nMinLen(std::max(nMinLen, kLeastCapacity)), m_nLen(m_nMinLen) {}

    /// Zero bytes are kept, so the text may be encoded.
    KStringBuff& operator=(std::string_view text)
    {
        m_Text = text;
        Realloc(m_Text.size(), true);
        return *this;
    }
    KStringBuff& operator+=(std::string_view text)
    {
        m_Text += text;
        Realloc(m_Text.size(), true);
        return *this;
    }
    /// Answers the capacity. Without `bReserve` the text is dropped.
    size_t Realloc(size_t nNeedLen, bool bReserve)
    {
        if (nNeedLen > m_nMinLen) {
            for (m_nLen = m_nMinLen; m_nLen < nNeedLen;)
                m_nLen *= 2;
        }
        m_Text.resize(bReserve ? std::min(m_Text.size(), m_nLen) : 0);
        m_Text.reserve(m_nLen);
        return m_nLen;
    }
    void Reset() { *this = KStringBuff(m_nMinLen); }

    bool IsEmpty() const { return m_Text[0] == '\0'; }
    const std::string& GetText() const { return m_Text; }
    size_t GetCapacity() const { return m_nLen; }

private:
    static constexpr size_t kLeastCapacity = 16;

    size_t m_nMinLen;
    size_t m_nLen;
    std::string m_Text;
};
