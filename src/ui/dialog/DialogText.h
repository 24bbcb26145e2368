// Texts in the records that the core hands to the dialogs. Any thread.
#pragma once

#include "base/text/FixedField.h"

/// A field's text by the length that comes with it, which may span zero bytes. Without one: up to the first zero.
constexpr std::string_view CountedText(std::span<const char> field, int nLength)
{
    if (nLength < 1)
        return FieldText(field);
    return {field.data(), std::min(field.size(), static_cast<size_t>(nLength))};
}
