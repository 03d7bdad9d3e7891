#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Each Russian man page has the English page's sections and subsections, in the same order,
# so a section added to one language is not forgotten in the other.
# Usage: man_sections_test.sh docs-dir
set -euo pipefail
docs=$1

# The Russian heading of each English one. A new heading needs its line here.
declare -A russian=(
  [NAME]="ИМЯ"
  [SYNOPSIS]="ОБЗОР"
  [DESCRIPTION]="ОПИСАНИЕ"
  [COMMANDS]="КОМАНДЫ"
  [OPTIONS]="ПАРАМЕТРЫ"
  [SEVERAL PROGRAMMERS]="НЕСКОЛЬКО ПРОГРАММАТОРОВ"
  [PRODUCTION]="ПРОИЗВОДСТВО"
  [VIRTUAL PROGRAMMER]="ВИРТУАЛЬНЫЙ ПРОГРАММАТОР"
  [ACCESS TO THE PROGRAMMER]="ДОСТУП К ПРОГРАММАТОРУ"
  [IMAGE FILES]="ФАЙЛЫ ОБРАЗОВ"
  [ENVIRONMENT]="ОКРУЖЕНИЕ"
  [CAPTURES]="ЗАПИСИ ОБМЕНА"
  [FILES]="ФАЙЛЫ"
  [EXIT STATUS]="КОД ВЫХОДА"
  [EXAMPLES]="ПРИМЕРЫ"
  [SEE ALSO]="СМОТРИТЕ ТАКЖЕ"
  [The hex view]="Шестнадцатеричный вид"
  [The demo]="Демонстрация"
  [Formats]="Форматы"
  [Backups]="Резервные копии"
)

# ".SH NAME" and '.SS "Image files"' alike become "SH NAME" and "SS Image files".
headings() {
  sed -n 's/^\.\(S[HS]\)[[:space:]]\+"\{0,1\}\([^"]*\)"\{0,1\}[[:space:]]*$/\1 \2/p' "$1"
}

failures=0
for english in "$docs"/*.[1-8]; do
  page=$(basename "$english")
  translated=$docs/ru/$page
  if [ ! -f "$translated" ]; then
    echo "FAIL: $page has no Russian page $translated" >&2
    failures=$((failures + 1))
    continue
  fi
  expected=$(headings "$english" | while read -r macro title; do
    if [ -z "${russian[$title]+set}" ]; then
      echo "$macro (no Russian heading for \"$title\" in $0)"
    else
      echo "$macro ${russian[$title]}"
    fi
  done)
  actual=$(headings "$translated")
  if [ "$expected" != "$actual" ]; then
    echo "FAIL: the sections of ru/$page differ from $page's (< Russian page, > expected):" >&2
    diff <(echo "$actual") <(echo "$expected") >&2 || true
    failures=$((failures + 1))
  else
    echo "ru/$page: $(echo "$actual" | wc -l) headings in step with $page"
  fi
done
[ "$failures" -eq 0 ]
