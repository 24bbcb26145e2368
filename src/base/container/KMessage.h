// The engine's message queue. It holds at most 100 messages and delivers the one sent last first. Engine thread.
#pragma once

struct KMessage {
    int nType = 0;
    int nParam[3] = {};
};

/// A message that finds the queue full is dropped.
void g_SendMessage(int nType, int nP0 = 0, int nP1 = 0, int nP2 = 0);
/// Copies the next message. An empty queue gives false and type 0.
bool g_PeekMessage(KMessage& message);
/// The same, and takes it out of the queue.
bool g_GetMessage(KMessage& message);
void g_ClearMessage();
