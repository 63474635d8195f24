#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent:
# packages already present are left alone, and the package lists are only
# refreshed when something has to be installed.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config universal-ctags
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libminizip-dev libmspack-dev gcab
  libxlsxwriter-dev python3-openpyxl python3-pil python3-ezdxf
  libjsoncpp-dev libsqlite3-dev sqlite3 libssl-dev libcurl4-openssl-dev
  openssl ca-certificates
  clang clang-tidy libclang-rt-14-dev lld
  libpolyclipping-dev
  libhunspell-dev hunspell-en-us
  libtiff-dev libtiff-tools libgif-dev libpng-tools qt6-image-formats-plugins
  liblcms2-dev
  libmagick++-6.q16-dev
  liblcms2-utils
  zlib1g-dev
  xdg-utils
  libagg-dev libtbb-dev
  libxml2-utils
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  ghostscript qpdf poppler-utils libpoppler-private-dev libcairo2-dev python3-cairo
  xvfb xdotool imagemagick tesseract-ocr tesseract-ocr-eng
  libsane-dev sane-utils
  libgphoto2-dev
  libusb-1.0-0-dev
  libpotrace-dev
  libboost-dev
  emf2svg librsvg2-bin qt6-svg-dev breeze-icon-theme
  qt6-pdf-dev
  libwmf-bin
  xclip
  cups-daemon cups-client
  libglu1-mesa-dev libegl-dev libgl1-mesa-dri assimp-utils povray
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
