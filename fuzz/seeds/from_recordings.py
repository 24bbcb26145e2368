#!/usr/bin/env python3
"""Chooses the first inputs of the message fuzzers from the server messages that the tests saw.

    ORVO_RECORD_MESSAGES=/tmp/messages ctest --test-dir build/release -L 'ui|e2e'
    fuzz/seeds/from_recordings.py /tmp/messages fuzz/seeds/messages

A recording holds the messages of one test, each behind its size as two bytes, low first. The seeds are the messages of
a few whole tests, back to back as the server sends them, chosen so that each kind of message (its id, and for a
service its sub-id) starts at most two seeds and every folder of window tests gives one. A seed is cut after 200
messages or 32 KiB.
"""
import pathlib
import sys

MAX_MESSAGES = 200
MAX_BYTES = 32 * 1024
COPIES = 2

# The offsets of the bytes that tell the sub-kind of a message, by its id.
SUB_KIND = {
    71: (1,),  # a byte's value
    72: (1,),  # two numbers
    87: (1,),  # a word's value
    121: (3, 14),  # a script's window, and the command at the head of its content
    143: (3, 4),  # a game text
    250: (3, 4),  # a service: its family and its message
    251: (3,),  # chat
    252: (3, 4),  # friends
    253: (3,),  # the guild
}


def messages(path):
    data = path.read_bytes()
    at = 0
    while at + 2 <= len(data):
        size = data[at] | data[at + 1] << 8
        message = data[at + 2 : at + 2 + size]
        at += 2 + size
        if len(message) == size and size:
            yield message


def kind(message):
    return (message[0],) + tuple(message[i] if i < len(message) else -1 for i in SUB_KIND.get(message[0], ()))


def family(name):
    parts = name.split(".")
    return parts[1] if parts[0] == "ui" and len(parts) > 2 else None


def main(recordings, out):
    streams = {}
    for path in sorted(pathlib.Path(recordings).iterdir()):
        kept, size = [], 0
        for message in messages(path):
            if len(kept) == MAX_MESSAGES or size + len(message) > MAX_BYTES:
                break
            kept.append(message)
            size += len(message)
        if kept:
            streams[path.name] = kept
    kinds = {name: {kind(m) for m in kept} for name, kept in streams.items()}

    chosen, seen = [], {}
    while True:
        def gain(name):
            return sum(1 for k in kinds[name] if seen.get(k, 0) < COPIES)

        left = [name for name in streams if name not in chosen and gain(name)]
        if not left:
            break
        best = max(left, key=lambda name: (gain(name), -sum(map(len, streams[name]))))
        chosen.append(best)
        for k in kinds[best]:
            seen[k] = seen.get(k, 0) + 1
    for folder in sorted({family(name) for name in streams} - {None}):
        if not any(family(name) == folder for name in chosen):
            chosen.append(max((n for n in streams if family(n) == folder), key=lambda n: len(kinds[n])))

    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for old in out.iterdir():
        old.unlink()
    for name in sorted(chosen):
        (out / name).write_bytes(b"".join(streams[name]))
    print(f"{len(chosen)} seeds of {len(streams)} recordings, {len(seen)} kinds of message", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
