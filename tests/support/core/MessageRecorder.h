/// With ORVO_RECORD_MESSAGES set to a folder, every server message that reaches the core is kept there in the order of
/// arrival, each behind its size as two bytes, low first, in one file for each test:
/// <folder>/<test file below tests/, with dots for slashes>.<test>. fuzz/seeds/from_recordings.py makes the fuzzers'
/// seeds from them. The fixtures that start the core call it; it does nothing without the setting, or a second time.
#pragma once

void RecordMessagesIfAsked();
