#!/usr/bin/env bash
# play.sh BUILD HOME [CLIENT OPTION...]: starts the testbed and the client that were built in the folder BUILD. The
# client's settings and data go in the folder HOME. The exit status is the client's.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 home=$2
shift 2

# The client takes this shell's place below, and so the testbed ends with it. It keeps its accounts, its gateway's port
# and the files it serves beyond the sample in $home/testbed, so that the next run finds them again.
mkdir -p "$home"
read -r url < <(exec "$build/orvo-testbed" "$build/sample/www" "$home/testbed") || die "The testbed did not start."
printf '[Update]\nBaseUrl=%s\n' "$url" >"$home/client.ini"

# The updater tells files apart by their size alone, so those that have changed must go; a file that the testbed
# serves in place of the sample's is compared with what it serves.
served=$home/testbed/served
while IFS= read -r -d '' name; do
    cmp -s "$served/$name" "$home/data/$name" || rm -f "$home/data/$name"
done < <(find "$served" -type f -printf '%P\0')
while IFS= read -r -d '' name; do
    [[ -e $served/$name ]] || cmp -s "$build/sample/www/$name" "$home/data/$name" || rm -f "$home/data/$name"
done < <(find "$build/sample/www" -type f -printf '%P\0')

echo "The testbed is at $url. Any new account and password log in."
exec "$build/orvo" --config "$home/client.ini" --data-dir "$home/data" --assets-dir "$build/sample/assets" "$@"
