# Shared by ./check and ./run, which source it from the project's root.

die() {
    echo "$*" >&2
    exit 1
}

# Prints the packages that everything needs, and those of the named group.
wanted_packages() {
    sed -e 's/#.*//' -e "s/^${1:-none}: *//" -e '/:/d' packages.txt | xargs -n 1
}

install_packages() {
    local package missing=() sudo=()
    if ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system, so nothing is installed. The build needs the equivalents of:" >&2
        wanted_packages "$@" | xargs | fold -s >&2
        return
    fi
    for package in $(wanted_packages "$@"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "Install these packages as root, then try again: ${missing[*]}"
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        die "Could not install: ${missing[*]} (these are the names on Debian 12)"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    [[ $preset != release ]] || ln -sf build/release/compile_commands.json .
    cmake --build "build/$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}
