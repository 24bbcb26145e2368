/// The two parameters of an operation, a query or a notification are pointer-sized words. Each carries a number, or the
/// address of something that the sender owns and that lives only for the call. Any thread.
///
///     KUiPlayerLifeMana bars;
///     g_pCoreShell->GetGameData(GDI_PLAYER_LIFE_MANA, ParamOf(bars), 0);
///
///     if (const auto* pTeam = ParamAs<const KUiPlayerTeam>(uParam))
///         ShowTeam(*pTeam);
///
/// The lists of ids write the two as U and N, in these words:
///
/// | written     | pass                                         | receive                  |
/// |-------------|----------------------------------------------|--------------------------|
/// | &T          | ParamOf(record)                              | ParamAs<T>, ParamRef<T>  |
/// | T[n]        | ParamOf(array), ParamOf(vector.data())       | ParamArray<T>            |
/// | text        | TextParam(string), terminated                | ParamText                |
/// | &string     | ParamOf(string): the receiver replaces it    | ParamAs<std::string>     |
/// | bytes       | ParamOf(span.data()) in U, its length in N   | ParamBytes               |
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// An address on its way into either parameter.
class AddressParam {
public:
    explicit AddressParam(const void* pAddress) : m_uAddress(reinterpret_cast<uintptr_t>(pAddress)) {}

    operator uintptr_t() const { return m_uAddress; }
    operator intptr_t() const { return static_cast<intptr_t>(m_uAddress); }

private:
    uintptr_t m_uAddress;
};

/// The address of a record or an array; a pointer is passed as it is. A temporary lives until the call has returned.
template <typename T>
AddressParam ParamOf(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return AddressParam(value);
    else
        return AddressParam(&value);
}

inline AddressParam TextParam(const char* pszText)
{
    return AddressParam(pszText);
}

inline AddressParam TextParam(const std::string& text)
{
    return AddressParam(text.c_str());
}

/// Null when the parameter is 0.
template <typename T>
T* ParamAs(uintptr_t uParam)
{
    return reinterpret_cast<T*>(uParam);
}

/// For a parameter that is known not to be 0.
template <typename T>
T& ParamRef(uintptr_t uParam)
{
    return *ParamAs<T>(uParam);
}

/// Empty when the parameter is 0 or the count is not positive.
template <typename T>
std::span<T> ParamArray(uintptr_t uParam, intptr_t nCount)
{
    return uParam && nCount > 0 ? std::span<T>(ParamAs<T>(uParam), static_cast<size_t>(nCount)) : std::span<T>();
}

inline std::span<const uint8_t> ParamBytes(uintptr_t uParam, intptr_t nLength)
{
    return ParamArray<const uint8_t>(uParam, nLength);
}

/// Empty when the parameter is 0.
inline std::string_view ParamText(uintptr_t uParam)
{
    return uParam ? std::string_view(ParamAs<const char>(uParam)) : std::string_view();
}
