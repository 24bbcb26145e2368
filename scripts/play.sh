#!/usr/bin/env bash
# play.sh BUILD HOME [CLIENT OPTION...]: starts the testbed and the client that were built in the folder BUILD. The
# client's settings and data go in the folder HOME. The exit status is the client's.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 home=$2
shift 2

# The updater tells files apart by their size alone, so those that have changed must go. The archive with the server
# list always has: it holds the gateway's port.
rm -f "$home/data/data/servers.pak"
while IFS= read -r -d '' name; do
    cmp -s "$build/sample/www/$name" "$home/data/$name" || rm -f "$home/data/$name"
done < <(find "$build/sample/www" -type f -printf '%P\0')

# The client takes this shell's place below, and so the testbed ends with it.
read -r url < <(exec "$build/orvo-testbed") || die "The testbed did not start."
mkdir -p "$home"
printf '[Update]\nBaseUrl=%s\n' "$url" >"$home/client.ini"

echo "The testbed is at $url. Any account and password log in."
exec "$build/orvo" --config "$home/client.ini" --data-dir "$home/data" --assets-dir "$build/sample/assets" "$@"
