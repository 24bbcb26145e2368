/// Builds a message or a file of variable size from records, bytes and texts.
#pragma once

#include "base/container/ByteReader.h"

#include <cassert>
#include <utility>

class ByteWriter {
public:
    template <PlainRecord T>
    ByteWriter& Write(T record)
    {
        return WriteBytes(RecordBytes(record));
    }

    ByteWriter& WriteBytes(ByteSpan bytes)
    {
        const size_t start = Size();
        WriteZeros(bytes.size());
        std::ranges::copy(bytes, m_Bytes.data() + start);
        return *this;
    }

    /// Without a terminating zero.
    ByteWriter& WriteText(std::string_view text) { return WriteBytes(AsBytes(text)); }

    /// A field of `size` bytes: the text, cut so that a zero always follows it, then zeros.
    ByteWriter& WriteField(std::string_view text, size_t size)
    {
        text = text.substr(0, size > 0 ? size - 1 : 0);
        return WriteText(text).WriteZeros(size - text.size());
    }

    ByteWriter& WriteZeros(size_t count)
    {
        m_Bytes.resize(Size() + count);
        return *this;
    }

    /// Overwrites what was written before, such as a length that is known only at the end.
    template <PlainRecord T>
    void Patch(size_t offset, T record)
    {
        assert(offset + sizeof record <= Size());
        std::ranges::copy(RecordBytes(record), m_Bytes.data() + offset);
    }

    size_t Size() const { return m_Bytes.size(); }
    ByteSpan View() const { return m_Bytes; }
    Bytes Take() { return std::exchange(m_Bytes, {}); }

private:
    Bytes m_Bytes;
};
