// The front end's windows after the screen has changed its size. Engine thread only.
#pragma once

/// Lays every front-end window that exists out again for the visible size, each shown or hidden as it was.
void FrontEndFollowScreenSize();
