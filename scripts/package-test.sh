#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a fresh root and checks it as a user meets it: the menu entry
# and AppStream data validate, the icons and manual pages are there, the dependencies resolve, and the
# installed program, started headless through its link on the PATH, finds its language file beside its
# real executable and keeps its settings and pages in the user's data folder, writing nothing into the
# installed folders.
#
# The installed folders are made unwritable for the runs. Root passes every permission check, so as root
# they are bind-mounted read-only in a mount namespace of their own (unshare), which refuses root too and
# leaves the program's own test of its folder (creating a file there) to decide, as on a real system;
# other users get the permission bits removed. One more run on the writable tree shows the same program
# keeping its files beside itself, as an unpacked portable copy does.
#
#   scripts/package-test.sh          (after scripts/build.sh; RELUBRA_BUILD_DIR as there)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RELUBRA_BUILD_DIR:-$root/build}

passed=0
failed=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "package-test: FAILED: $what" >&2
    fi
}
die() {
    echo "package-test: $*" >&2
    exit 1
}

work=$(mktemp -d)
fresh=$work/root
program=$fresh/usr/lib/relubra
cleanup() {
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The package.
"$root/scripts/build.sh" >/dev/null
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    die "cpack failed"
}
debs=("$work"/out/relubra_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    die "expected one relubra_*.deb, found: ${debs[*]}"
fi
deb=${debs[0]}
echo "package-test: built $(basename "$deb"), $(stat -c %s "$deb") bytes"

output_has() { # text, command...: the command succeeds and prints text
    local text=$1 out
    shift
    out=$("$@" 2>&1) || {
        echo "$out" >&2
        return 1
    }
    grep -qF -- "$text" <<<"$out"
}
field() { dpkg-deb -f "$deb" "$1"; }
depends_on() { field Depends | tr ',' '\n' | grep -Eq "^ *$1( |$)"; }
check "package name" [ "$(field Package)" = relubra ]
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqrencode4 libc6 fonts-liberation2 libqt6sql6-sqlite libqt6sql6-psql; do
    check "Depends names $lib" depends_on "$lib"
done
for font in fonts-droid-fallback fonts-tlwg-loma-ttf; do
    check "Recommends names $font" output_has "$font" field Recommends
done
# Every dependency must be installable from Debian's own archive.
check "dependencies resolve (apt-get --simulate)" \
    output_has "Inst relubra" apt-get install --simulate --no-install-recommends "$deb"

dpkg-deb -x "$deb" "$fresh"
executables=$(find "$fresh" -type f -exec file {} + | grep -c ELF || true)
check "exactly the two executables are shipped" [ "$executables" -eq 2 ]
check "relubra on the PATH is a link to the private folder" [ "$(readlink "$fresh/usr/bin/relubra")" = ../lib/relubra/relubra ]
check "relubra-calc on the PATH is a link" [ -x "$fresh/usr/bin/relubra-calc" ] && [ -L "$fresh/usr/bin/relubra-calc" ]
check "language file reachable beside the executables" [ -f "$program/relubra.sil" ]

# Desktop integration.
check "desktop-file-validate" desktop-file-validate "$fresh/usr/share/applications/com.example.relubra.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$fresh/usr/share/metainfo/com.example.relubra.metainfo.xml"
for side in 16 24 32 48 64 128 256; do
    png=$fresh/usr/share/icons/hicolor/${side}x${side}/apps/com.example.relubra.png
    check "icon ${side}x${side}" output_has "PNG image data, $side x $side" file "$png"
done
check "scalable icon" output_has SVG file "$fresh/usr/share/icons/hicolor/scalable/apps/com.example.relubra.svg"
for page in relubra relubra-calc; do
    check "manual page $page(1)" output_has ".TH ${page^^} 1" zcat "$fresh/usr/share/man/man1/$page.1.gz"
done

# Runs a command (a program, not a function) with the installed folders unwritable, for root as for
# anyone else.
readonly_run() {
    if [ "$(id -u)" -eq 0 ]; then
        # shellcheck disable=SC2016 # the inner shell expands its own arguments
        unshare --mount --propagation private -- sh -c \
            'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' sh "$fresh/usr" "$@"
    else
        chmod -R a-w "$fresh/usr"
        local status=0
        "$@" || status=$?
        chmod -R u+w "$fresh/usr"
        return $status
    fi
}
writable_run() { "$@"; }

# A user's session: nothing from the caller's environment, a home of its own, the package's bin/ on the
# PATH. Sets the array session to the env command line.
session_for() {
    local home=$1
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    session=(env -i PATH="$fresh/usr/bin:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$home/data"
        XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
        LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen RELUBRA_QUIT_AFTER_ACTIVATION=1)
}
start_program() { # readonly_run|writable_run, home: the window through the PATH, to its first activation
    session_for "$2"
    "$1" "${session[@]}" timeout 120 relubra >"$work/program.log" 2>&1 || {
        cat "$work/program.log" >&2
        return 1
    }
}
cannot_write_installed() { ! readonly_run touch "$program/.probe" 2>/dev/null; }
ini_has() { grep -q "^$2\$" "$1" 2>/dev/null; }
snapshot() { find "$fresh" -printf '%P %y %s %m %T@ %l\n' | sort; }

# Root needs a mount namespace for a read-only folder; a container without that right cannot run the
# read-only half, which is then reported as skipped rather than passed.
if [ "$(id -u)" -eq 0 ] && ! unshare --mount --propagation private -- true 2>/dev/null; then
    echo "SKIP  read-only install: no mount namespace available to $(id -un) here"
    readonly_possible=false
else
    readonly_possible=true
fi
if $readonly_possible; then
check "the installed folder refuses a new file, even to $(id -un)" cannot_write_installed
snapshot >"$work/before"
home=$work/home
data=$home/data/Relubra
check "installed program starts and ends (read-only install)" start_program readonly_run "$home"
check "settings written to the user's data folder" [ -f "$data/relubra.INI" ]
check "settings hold the options" ini_has "$data/relubra.INI" 'Language=English'
check "settings hold the inputs" ini_has "$data/relubra.INI" 'Bore_mm=100'
check "settings hold the window's place" ini_has "$data/relubra.INI" '\[frmMain\]'
# The settings are read back from the data folder: a changed value survives the next run.
sed -i 's/^Bore_mm=100/Bore_mm=123/' "$data/relubra.INI" 2>/dev/null || true
check "second start (read-only install)" start_program readonly_run "$home"
check "settings read from the user's data folder" ini_has "$data/relubra.INI" 'Bore_mm=123'
session_for "$home"
check "relubra-calc through the PATH (read-only install)" output_has "Relubrication Interval" \
    readonly_run "${session[@]}" relubra-calc --Bore_mm 100 --D_mm 180 --B_mm 46
check "relubra --version through the PATH" output_has "Relubra" readonly_run "${session[@]}" relubra --version
snapshot >"$work/after"
check "nothing written into the installed folders" diff -u "$work/before" "$work/after"
fi

# The same tree where it can write keeps its files beside the executable and leaves the data folder alone.
portable=$work/portable-home
check "installed program starts and ends (writable tree)" start_program writable_run "$portable"
check "settings beside the executable when its folder is writable" [ -f "$program/relubra.INI" ]
check "nothing in the data folder when the folder is writable" [ ! -e "$portable/data/Relubra" ]

echo "package-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
