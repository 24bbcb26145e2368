#!/usr/bin/env python3
"""Writes the dictionary of the message fuzzers: the ids of the server's messages and the sub-ids of its services, of
its script windows and of their commands, as they stand in the protocol's headers, and the ids of the game texts.

    fuzz/dictionary.py <project folder> <dictionary file>
"""
import pathlib
import re
import sys

ENUM = re.compile(r"enum\s+(?:class\s+)?(\w+)\s*:\s*(\w+)\s*\{(.*?)\}", re.S)
MEMBER = re.compile(r"^\s*(\w+)\s*(?:=\s*([^,]+?))?\s*$")
WIDTH = {"uint8_t": 1, "uint16_t": 2}


def enums(text):
    text = re.sub(r"//[^\n]*", "", text)
    for match in ENUM.finditer(text):
        name, base, body = match.groups()
        if base not in WIDTH or name.startswith("c2s_"):
            continue
        value = -1
        for part in body.split(","):
            member = MEMBER.match(part)
            if not member:
                continue
            if member.group(2):
                try:
                    value = int(member.group(2), 0)
                except ValueError:
                    continue
            else:
                value += 1
            yield member.group(1), value, WIDTH[base]


def main(project, out):
    project = pathlib.Path(project)
    headers = sorted((project / "src/net/protocol").glob("*.h")) + [project / "src/core/shell/MailRecords.h"]
    entries = {}
    for header in headers:
        for name, value, width in enums(header.read_text()):
            if 0 <= value < 1 << (8 * width):
                entries.setdefault(value.to_bytes(width, "little"), name)
    texts = (project / "src/core/handler/TextHandlers.cpp").read_text()
    for name, value in re.findall(r"^\s*(MSG_\w+)\s*=\s*(\d+)", texts, re.M):
        entries.setdefault(int(value).to_bytes(2, "little"), name)
    with open(out, "w") as dictionary:
        for key, name in sorted(entries.items()):
            escaped = "".join("\\x%02x" % byte for byte in key)
            dictionary.write(f'{name}="{escaped}"\n')


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
