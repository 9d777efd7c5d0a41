#!/usr/bin/env bash
# Builds the server's libFuzzer targets with clang (not part of the CMake build):
#   tools/fuzz/build-server.sh [out-dir]      (default build/fuzz)
# then run them, for example:
#   build/fuzz/websocket-framing-fuzz -max_len=16384 -timeout=10 -rss_limit_mb=2048 CORPUS_DIR
#   build/fuzz/room-rules-fuzz -dict=tools/fuzz/rooms.dict -max_len=8192 -timeout=10 CORPUS_DIR
#   build/fuzz/module-record-fuzz -dict=tools/fuzz/module.dict -max_len=16384 -timeout=10 CORPUS_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/fuzz}"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)
build() { # name, then sources and libraries
    local name="$1"
    shift
    [[ -n "${ONLY:-}" && " $ONLY " != *" $name "* ]] && return 0
    clang++ "${flags[@]}" "$@" -o "$out/$name"
    echo "built $out/$name"
}
build websocket-framing-fuzz tools/fuzz/WebSocketFramingFuzz.cpp server/rooms/WebSocketFraming.cpp -lcrypto
build module-record-fuzz tools/fuzz/ModuleRecordFuzz.cpp server/modules/ModuleRecord.cpp
if [[ -f tools/fuzz/RoomRulesFuzz.cpp ]]; then
    build room-rules-fuzz tools/fuzz/RoomRulesFuzz.cpp server/rooms/RoomRules*.cpp server/rooms/RoomGuard.cpp \
        platform/Log.cpp -pthread
fi
