#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every tracked source, script and build file that lacks them the two REUSE lines: who
# holds the copyright and under which licence. Files that cannot carry a comment are covered
# by .reuse/dep5 and skipped here. Running it again changes nothing.
# Usage: scripts/license-headers.sh   (then check with: reuse lint)
set -euo pipefail

# The script annotates itself too: bash must have read all of it before the file changes.
main() {
  cd "$(dirname "$0")/.."
  "$PWD/scripts/deps.sh" reuse

  holder="The Pelnovo developers"
  year=2026
  # Split so that reuse does not take this script's own text for its licence and copyright.
  tag="SPDX""-License-Identifier"
  copyright_tag="SPDX""-FileCopyrightText"

  c=() python=() html=() metadata=() man=() unknown=()
  while IFS= read -r file; do
    [ -f "$file" ] || continue
    case "$file" in
    LICENSE | LICENSES/* | .reuse/*) ;;
    # .reuse/dep5 covers these.
    data/icons/* | docs/*.png | fuzz/corpus/* | tests/data/* | *.ts) ;;
    tests/captures/* | tests/hardware/*.umockdev | tests/hardware/*.ioctl) ;;
    NEWS | data/deb/changelog.in | data/deb/copyright.in) ;;
    *.metainfo.xml) metadata+=("$file") ;;
    *.cpp | *.h | *.c) c+=("$file") ;;
    *.sh | *.cmake | *.cmake.in | */CMakeLists.txt | CMakeLists.txt | .ci/* | .gitignore | .clang-format | \
      data/deb/* | *.rules | *.desktop) python+=("$file") ;;
    *.md | *.qrc | *.xml) html+=("$file") ;;
    *.[1-8] | *.roff) man+=("$file") ;;
    *) unknown+=("$file") ;;
    esac
  done < <(git ls-files)

  if [ ${#unknown[@]} -gt 0 ]; then
    printf 'license-headers: no comment style known for %s\n' "${unknown[@]}" >&2
    echo "license-headers: add a case for them to $0 or a paragraph to .reuse/dep5" >&2
    exit 1
  fi

  annotate() {
    local licence=$1
    shift
    [ $# -gt 3 ] || return 0  # the style options alone: no files of this kind
    reuse annotate --skip-existing --copyright "$holder" --year "$year" --license "$licence" "$@" \
      >/dev/null
  }
  annotate GPL-3.0-or-later --style c --single-line "${c[@]}"
  annotate GPL-3.0-or-later --style python --single-line "${python[@]}"
  annotate GPL-3.0-or-later --style html --multi-line "${html[@]}"
  # AppStream asks for a permissive licence on the metadata, so that stores may merge it.
  annotate FSFAP --style html --multi-line "${metadata[@]}"

  # reuse knows no style for man pages: their comments start with .\" and a preprocessor line
  # ('\" t) must stay first.
  for page in "${man[@]}"; do
    grep -q "$tag" "$page" && continue
    {
      head -1 "$page" | grep "^'\\\\\"" || true
      printf '.\\" %s: %s %s\n.\\"\n.\\" %s: GPL-3.0-or-later\n' \
        "$copyright_tag" "$year" "$holder" "$tag"
      sed "1{/^'\\\\\"/d}" "$page"
    } >"$page.new"
    mv "$page.new" "$page"
  done
  echo "license-headers: every file carries its licence; check with: reuse lint"
}
main "$@"; exit  # on one line: after main the file has moved under bash
