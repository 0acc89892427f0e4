#!/usr/bin/env bash
# Installs the build into a scratch tree as /usr and checks what a desktop expects there:
# the programs, the desktop entry and metainfo (validated in place, with the icons beside
# them), every icon size, the manual pages (rendered and linted without warnings) and the
# docs.
#
# usage: check_install_tree.sh <build-dir> <scratch-dir>
set -euo pipefail
build=$1
tree=$2
id=org.example.zahlawiya

rm -rf "$tree"
DESTDIR="$tree" cmake --install "$build" --prefix /usr >/dev/null
usr=$tree/usr

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected=(
  bin/zahlawiya
  bin/skintool
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/man/man1/zahlawiya.1.gz
  share/man/man1/skintool.1.gz
  share/doc/zahlawiya/copyright
  share/doc/zahlawiya/changelog.gz
  share/doc/zahlawiya/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
for program in zahlawiya skintool; do
  [ ! -f "$usr/bin/$program" ] || [ -x "$usr/bin/$program" ] || fail "bin/$program is not executable"
done

# The entry starts what is installed and names an installed icon.
desktop=$usr/share/applications/$id.desktop
if [ -f "$desktop" ]; then
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  ls "$usr"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 || fail "Icon=$icon is not installed"
fi

if ! appstreamcli validate-tree --no-net --pedantic --no-color "$tree" >"$tree.appstream" 2>&1; then
  cat "$tree.appstream"
  fail "appstreamcli validate-tree"
fi

for page in "$usr"/share/man/man1/*.1.gz; do
  [ -f "$page" ] || continue
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  # mandoc's lint sees what groff lets pass (empty blocks, bad macro arguments); its
  # style notes are left to taste.
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "$(basename "$page"): $lint"
  else
    fail "mandoc is not installed (see tools/debian-packages.txt)"
  fi
done

[ "$failures" -eq 0 ]
