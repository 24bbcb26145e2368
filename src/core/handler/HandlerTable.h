/// Handlers by the id of a message or of a service's sub-message. What a handler takes says how its message is read,
/// and it is not called for one that is too short for its record. Engine thread.
///
///     void Handler();
///     void Handler(const RECORD& sync);
///     void Handler(const RECORD& sync, ByteReader rest);
///     void Handler(ByteReader message);
#pragma once

#include "base/container/ByteReader.h"

#include <array>
#include <functional>

namespace handler {

class HandlerTable {
public:
    /// Each takes a function, or a lambda that captures nothing.
    void On(uint8_t id, auto handler) { m_Handlers[id] = Adapt(+handler); }
    /// For a message that is known, and means nothing to this client.
    void Ignore(uint8_t id)
    {
        On(id, [] {});
    }

    bool Has(uint8_t id) const { return m_Handlers[id] != nullptr; }
    void Call(uint8_t id, ByteReader message) const
    {
        if (Has(id))
            m_Handlers[id](message);
    }

private:
    using Handler = std::function<void(ByteReader)>;

    static Handler Adapt(void (*handle)(ByteReader)) { return handle; }

    static Handler Adapt(void (*handle)())
    {
        return [handle](ByteReader) { handle(); };
    }

    template <PlainRecord Record>
    static Handler Adapt(void (*handle)(const Record&))
    {
        return [handle](ByteReader message) {
            if (const auto record = message.Read<Record>())
                handle(*record);
        };
    }

    template <PlainRecord Record>
    static Handler Adapt(void (*handle)(const Record&, ByteReader))
    {
        return [handle](ByteReader message) {
            if (const auto record = message.Read<Record>())
                handle(*record, message);
        };
    }

    std::array<Handler, UINT8_MAX + 1> m_Handlers;
};

// One for each source file of this folder.
void AddNpcSyncHandlers(HandlerTable& table);
void AddNpcCommandHandlers(HandlerTable& table);
void AddPlayerHandlers(HandlerTable& table);
void AddValueHandlers(HandlerTable& table);
void AddItemHandlers(HandlerTable& table);
void AddObjectHandlers(HandlerTable& table);
void AddTeamHandlers(HandlerTable& table);
void AddContestHandlers(HandlerTable& table);
void AddTextHandlers(HandlerTable& table);
void AddChatHandlers(HandlerTable& table);
void AddTongHandlers(HandlerTable& table);

} // namespace handler
