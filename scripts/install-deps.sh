#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Idempotent; works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake g++ clang libclang-rt-14-dev clang-format-14
  qt6-base-dev libxkbcommon-dev qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth poppler-utils fontconfig
  # The tests' two font sets (tests/fonts/): fonts-dejavu-core alone, and a desktop's mix.
  fonts-dejavu-core fonts-noto-mono fonts-urw-base35 fonts-liberation2
  locales python3 hyperfine
  dpkg-dev lintian desktop-file-utils shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  # Without recommends: they would pull a GTK theme whose native file dialog tests cannot drive.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A Norwegian locale (decimal comma), so the tests can show that nothing depends on the locale.
if ! locale -a 2>/dev/null | grep -qi '^nb_NO\.utf-\?8$'; then
  as_root sed -i 's/^# *\(nb_NO.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^nb_NO.UTF-8 UTF-8' /etc/locale.gen || echo 'nb_NO.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
