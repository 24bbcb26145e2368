/// Turns a touch that no window took into calls on the core: it picks the character and the ground object under the
/// finger and acts on them. A tap on bare ground does not walk; that is the move stick's work. Engine thread only.
#pragma once

class W9Client;

void ListenForWorldTaps(W9Client& client);
