#!/usr/bin/env bash
# Installs, on Debian, every package the build and the tests need that this machine lacks.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config
  libjsoncpp-dev rapidjson-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev zlib1g-dev libminizip-dev
  libprotobuf-dev protobuf-compiler libboost-dev libtinyxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless libclang-rt-14-dev
  libcairo2-dev fonts-dejavu-core fonts-wqy-zenhei
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
