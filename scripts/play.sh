#!/usr/bin/env bash
# play.sh BUILD HOME [CLIENT OPTION...]: starts the testbed and the client that were built in the folder BUILD. The
# client's settings and data go in the folder HOME. The exit status is the client's.
#
# Started again on the same HOME while the first client plays, it starts a second client in the same world, with its
# settings and data in HOME/player-2 (then player-3 and so on): one testbed keeps a folder's characters, and a second
# testbed on them would be a world of its own, whose players never meet those of the first, and whose files would
# overwrite the first one's. That world ends with the first client.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 home=$2
shift 2

mkdir -p "$home"
# Held by the first client, and so for as long as its world runs. The testbed does not hold it: one that is still
# writing its characters after its client has gone is waited for by the next testbed, not joined.
exec {lock}>>"$home/testbed.lock"
if flock -n "$lock"; then
    rm -f "$home/testbed-url"
    # The client takes this shell's place below, and so the testbed ends with it. It keeps its accounts, its
    # gateway's port and the files it serves beyond the sample in $home/testbed, so that the next run finds them
    # again.
    read -r url < <(exec {lock}>&- "$build/orvo-testbed" "$build/sample/www" "$home/testbed") ||
        die "The testbed did not start."
    echo "$url" >"$home/testbed-url"
    seat=$home
else
    exec {lock}>&-
    for ((n = 2; ; n++)); do
        seat=$home/player-$n
        mkdir -p "$seat"
        exec {lock}>>"$seat/client.lock"
        flock -n "$lock" && break
        exec {lock}>&-
    done
    # The first one writes where its testbed is as soon as it has started.
    for ((wait = 0; wait < 50; wait++)); do
        [[ -s $home/testbed-url ]] && break
        sleep 0.2
    done
    read -r url <"$home/testbed-url" || die "The testbed of $home is starting, but has not said where it is."
    echo "This client joins the world of the one already playing in $home, as player ${seat##*-}."
fi
printf '[Update]\nBaseUrl=%s\n' "$url" >"$seat/client.ini"

# The updater tells files apart by their size alone, so those that have changed must go; a file that the testbed
# serves in place of the sample's is compared with what it serves.
served=$home/testbed/served
while IFS= read -r -d '' name; do
    cmp -s "$served/$name" "$seat/data/$name" || rm -f "$seat/data/$name"
done < <(find "$served" -type f -printf '%P\0')
while IFS= read -r -d '' name; do
    [[ -e $served/$name ]] || cmp -s "$build/sample/www/$name" "$seat/data/$name" || rm -f "$seat/data/$name"
done < <(find "$build/sample/www" -type f -printf '%P\0')

echo "The testbed is at $url. Any new account and password log in."
exec "$build/orvo" --config "$seat/client.ini" --data-dir "$seat/data" --assets-dir "$build/sample/assets" "$@"
