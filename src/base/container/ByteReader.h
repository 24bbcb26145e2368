/// Reads bytes that came from a file or the wire. Nothing is read past the end, and records are copied out, so
/// alignment never matters. A read that does not fit answers nothing and consumes nothing. It is a view: copy it
/// freely.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in files and on the wire");

using ByteSpan = std::span<const uint8_t>;
using Bytes = std::vector<uint8_t>;

/// A type whose bytes are its whole value.
template <typename T>
concept PlainRecord = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <PlainRecord T>
ByteSpan RecordBytes(const T& record)
{
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <PlainRecord T>
std::span<uint8_t> WritableRecordBytes(T& record)
{
    return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes) : m_Bytes(bytes) {}

    size_t Size() const { return m_Bytes.size(); }
    size_t Position() const { return m_nPosition; }
    size_t Remaining() const { return Size() - m_nPosition; }
    bool AtEnd() const { return Remaining() == 0; }
    ByteSpan Whole() const { return m_Bytes; }
    ByteSpan Rest() const { return m_Bytes.subspan(m_nPosition); }

    bool Seek(uint64_t position)
    {
        if (position > Size())
            return false;
        m_nPosition = position;
        return true;
    }

    bool Skip(uint64_t count) { return ReadBytes(count).has_value(); }

    /// The bytes at an offset from the start; the position stays.
    std::optional<ByteSpan> Slice(uint64_t offset, uint64_t count) const
    {
        if (offset > Size() || count > Size() - offset)
            return std::nullopt;
        return m_Bytes.subspan(offset, count);
    }

    std::optional<ByteSpan> ReadBytes(uint64_t count)
    {
        const auto bytes = Slice(m_nPosition, count);
        if (bytes)
            m_nPosition += count;
        return bytes;
    }

    /// Exactly `count` bytes, zeros included.
    std::optional<std::string_view> ReadText(uint64_t count)
    {
        const auto bytes = ReadBytes(count);
        return bytes ? std::optional(AsText(*bytes)) : std::nullopt;
    }

    /// The text up to the next zero, which is consumed too, or up to the end.
    std::string_view ReadTerminatedText()
    {
        const std::string_view rest = AsText(Rest());
        const std::string_view text = rest.substr(0, rest.find('\0'));
        m_nPosition += std::min(text.size() + 1, rest.size());
        return text;
    }

    /// The record at an offset from the start; the position stays.
    template <PlainRecord T>
    std::optional<T> ReadAt(uint64_t offset) const
    {
        const auto bytes = Slice(offset, sizeof(T));
        if (!bytes)
            return std::nullopt;
        T record;
        std::memcpy(static_cast<void*>(&record), bytes->data(), sizeof record);
        return record;
    }

    template <PlainRecord T>
    std::optional<T> Peek() const
    {
        return ReadAt<T>(m_nPosition);
    }

    template <PlainRecord T>
    std::optional<T> Read()
    {
        const auto record = Peek<T>();
        if (record)
            m_nPosition += sizeof(T);
        return record;
    }

    /// For a record that its sender may cut short: what is missing reads as zero.
    template <PlainRecord T>
    T ReadPadded()
    {
        T record{};
        const ByteSpan bytes = Rest().first(std::min(sizeof(T), Remaining()));
        std::ranges::copy(bytes, WritableRecordBytes(record).begin());
        m_nPosition += bytes.size();
        return record;
    }

    /// The count is checked before anything is allocated.
    template <PlainRecord T>
    std::optional<std::vector<T>> ReadArray(uint64_t count)
    {
        if (count > Remaining() / sizeof(T))
            return std::nullopt;
        std::vector<T> records(count);
        std::ranges::copy(*ReadBytes(count * sizeof(T)), reinterpret_cast<uint8_t*>(records.data()));
        return records;
    }

private:
    ByteSpan m_Bytes;
    size_t m_nPosition = 0;
};
