#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the style the sources already keep: clang-format's, with the repository's
# .clang-format, over the C++ sources, shellcheck over the shell scripts, and pyflakes over the
# Python ones (names unused or undefined).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh lint

echo "Checking the C++ format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "Checking the shell scripts"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run .ci/checked-build .ci/orca-backports)
shellcheck --severity=warning "${scripts[@]}"

echo "Checking the Python scripts"
mapfile -t python < <(git ls-files '*.py')
pyflakes3 "${python[@]}"
