# Shared by scripts/play and scripts/test: installs the Debian packages the project needs and
# configures and builds it. Sourced, not run.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libssl-dev openssl libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev libcli11-dev
  fonts-dejavu-core fonts-wqy-microhei xvfb xdotool
  libgtest-dev libgmock-dev libbenchmark-dev
  libgoogle-perftools-dev
)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# configure_and_build DIR [BUILD_TYPE]: RelWithDebInfo unless another type is given.
configure_and_build() {
  local build_dir=$1 build_type=${2:-RelWithDebInfo}
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DGAME_WERROR=ON
  cmake --build "$build_dir" -j"$(nproc)"
}
