#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs the installed program.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $(dpkg-deb -f "$deb" Package) == clubdeco ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"

root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/clubdeco usr/libexec/clubdeco/clubdeco-qt usr/libexec/clubdeco/clubdeco-pdf \
    usr/libexec/clubdeco/clubdeco-printing.so \
    usr/share/applications/clubdeco.desktop \
    usr/share/icons/hicolor/scalable/apps/clubdeco.svg usr/share/man/man1/clubdeco.1.gz; do
    [[ -f $root/$file ]] || fail "missing /$file"
done
installed=$root/usr/bin/clubdeco
qt_program=$root/usr/libexec/clubdeco/clubdeco-qt
pdf_program=$root/usr/libexec/clubdeco/clubdeco-pdf
printing_module=$root/usr/libexec/clubdeco/clubdeco-printing.so
for program in "$qt_program" "$pdf_program"; do
    [[ -x $program ]] || fail "/${program#"$root"/} is not executable"
done

# Every Debian package providing a library the program links must be a dependency, and every
# dependency must be installable here (it is installed on this machine).
owner() { # the package that installed a library file, whichever of /lib and /usr/lib it names
    local path=$1
    for candidate in "$path" "/usr${path#/usr}" "${path#/usr}"; do
        dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
    done
    return 1
}
# The libraries the programs name themselves (NEEDED), not those they load in turn.
declare -A wanted=()
for program in "$installed" "$pdf_program" "$qt_program" "$printing_module"; do
    while read -r soname; do
        path=$(ldd "$program" | sed -n "s/^\t$soname => \(\/[^ ]*\) .*/\1/p")
        # The dynamic loader (named by a program with thread-local data) stands by its path.
        [[ -n $path ]] || path=$(ldd "$program" | sed -n "s/^\t\(\/[^ ]*\/$soname\) .*/\1/p")
        [[ -n $path ]] || fail "$soname is not found on this system"
        name=$(owner "$path") || fail "no package owns $path"
        wanted[$name]=1
    done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
declare -A listed=()
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    name=$(sed -E 's/^ *([^ (|]+).*/\1/' <<<"$entry")
    listed[$name]=1
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) == installed ]] ||
        fail "dependency $name is not a package of this system"
done
for name in "${!wanted[@]}"; do
    [[ -n ${listed[$name]:-} ]] || fail "linked library's package $name is not in Depends"
done
for qt in "${!listed[@]}"; do
    [[ $qt != libqt6* ]] || echo "Qt runtime dependency: $qt"
done

# The installed program runs with the system's libraries only.
unset LD_LIBRARY_PATH
[[ $("$installed" --version) == "clubdeco $version" ]] || fail "--version: $("$installed" --version)"
expected="Upper dist.: 11.0662460567823"
output=$("$installed" compute --decimal-separator . --diameter1 4.385)
echo "$output"
grep -qxF "$expected" <<<"$output" || fail "compute printed no '$expected'"
[[ $output == "$("$build/clubdeco" compute --decimal-separator . --diameter1 4.385)" ]] ||
    fail "the installed program computes otherwise than the built one"
# The installed program loads no Qt for compute, and hands PDF over to the installed PDF
# program, which loads Qt Gui but neither widgets nor print support nor CUPS.
! LD_DEBUG=files "$installed" compute --decimal-separator . 2>&1 >/dev/null | grep -q libQt6 ||
    fail "the installed program loads Qt for compute"
loaded=$(LD_DEBUG=files "$installed" export --format pdf --output "$scratch/pattern.pdf" 2>&1 \
    >/dev/null) || fail "the installed program writes no PDF"
[[ $(head -c 5 "$scratch/pattern.pdf") == %PDF- ]] || fail "the installed program's PDF"
grep -q 'file=[^ ]*libQt6Gui' <<<"$loaded" || fail "the PDF program loads no Qt Gui"
! grep -q 'file=[^ ]*\(libQt6Widgets\|libQt6PrintSupport\|libcups\)' <<<"$loaded" ||
    fail "the PDF program loads widgets, print support or CUPS"
# Printing goes to the installed Qt program, which loads its printing module with Qt's print
# support (the queue is refused: there is none of that name, or no scheduler).
loaded=$(LD_DEBUG=files "$installed" print --printer "no such printer" 2>&1 >/dev/null) &&
    fail "a print to no printer succeeded"
grep -q "file=$printing_module" <<<"$loaded" || fail "print loads no printing module"
grep -q 'file=[^ ]*libQt6PrintSupport' <<<"$loaded" || fail "print reaches no print support"
# The installed window starts without Qt's print support or CUPS.
loaded=$(QT_QPA_PLATFORM=offscreen CLUBDECO_EXIT_AFTER_FIRST_PAINT=1 XDG_CONFIG_HOME=$scratch \
    LD_DEBUG=files timeout 60 "$installed" 2>&1 >/dev/null) || fail "the installed window"
grep -q 'file=[^ ]*libQt6Widgets' <<<"$loaded" || fail "the window loads no widgets"
! grep -q 'file=[^ ]*\(libQt6PrintSupport\|libcups\|clubdeco-printing\)' <<<"$loaded" ||
    fail "the window loads print support or CUPS before printing"

# The desktop entry, the icon and the manual are well formed for their readers.
desktop=$root/usr/share/applications/clubdeco.desktop
grep -qx 'Name=Juggling clubs decoration' "$desktop" || fail "desktop entry's name"
grep -qx 'Categories=Graphics;' "$desktop" || fail "desktop entry's category"
grep -qx 'Exec=clubdeco' "$desktop" || fail "desktop entry's command"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
rsvg-convert -w 48 "$root/usr/share/icons/hicolor/scalable/apps/clubdeco.svg" \
    -o "$scratch/icon.png" || fail "the icon does not render"
manual=$(zcat "$root/usr/share/man/man1/clubdeco.1.gz" |
    groff -man -Tutf8 -ww -P-c -P-b -P-u 2>"$scratch/groff.log")
[[ ! -s $scratch/groff.log ]] || { cat "$scratch/groff.log" >&2; fail "groff warnings"; }
for heading in NAME SYNOPSIS DESCRIPTION COMMANDS "EXIT STATUS"; do
    grep -q "^$heading" <<<"$manual" || fail "manual has no $heading section"
done
# Each command of --help has its section and example in the manual.
while read -r command; do
    grep -q "^   $command" <<<"$manual" || fail "manual lacks command $command"
done < <("$installed" --help | sed -n 's/^\([a-z][a-z-]*\): .*/\1/p')
echo "package test passed"
