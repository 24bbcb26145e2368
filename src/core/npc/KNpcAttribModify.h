/// Applies magic attributes to a creature's current values; the negated attribute takes one off again. Only those that
/// change what the client shows or predicts have an effect: the rest are the server's business. Engine thread.
#pragma once

class KNpc;
struct KMagicAttrib;

class KNpcAttribModify {
public:
    /// Any id may be given.
    static void ModifyAttrib(KNpc& npc, const KMagicAttrib& attrib);
};
