#!/bin/sh
# Brings translations/clubdeco_*.ts up to date with the window's texts (src/ui, and its
# printing in src/print_ui): new texts are
# added as unfinished, texts no longer in the sources are dropped, finished translations stay.
# Then translate the unfinished ones (Qt Linguist, or by hand in the XML) and build: the .qm
# files are made from the .ts files by CMake and embedded in the program.
#
#   tools/update-translations.sh            all languages
#   tools/update-translations.sh de         one language
#
# The translation check (ctest -R translations) fails while a text is untranslated.
set -eu
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate6 || command -v /usr/lib/qt6/bin/lupdate || command -v lupdate)
if [ $# -gt 0 ]; then
    files=$(for language in "$@"; do printf 'translations/clubdeco_%s.ts ' "$language"; done)
else
    files=$(ls translations/clubdeco_*.ts)
fi
# No line numbers in the files: a change elsewhere in a source leaves them as they are.
# shellcheck disable=SC2086
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h -I src src/ui src/print_ui -ts $files
