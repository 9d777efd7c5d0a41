#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (not part of the CMake build):
#   tools/fuzz/build.sh [out-dir] [target ...]     (default build/fuzz, every target)
# then run one, for example:
#   build/fuzz/ink-story-fuzz -dict=tools/fuzz/ink.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 CORPUS_DIR
#   build/fuzz/room-message-fuzz -dict=tools/fuzz/json.dict -timeout=10 CORPUS_DIR
# Seed corpora are described in tools/fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/fuzz}"
shift || true
mkdir -p "$out/obj"
flags=(-std=c++20 -g -O1 -fno-sanitize-recover=undefined -I.)
jobs="${FUZZ_JOBS:-5}"

# The code under test, compiled once with coverage and sanitizers; each target links what it needs.
ink_sources=()
for f in platform/ink/*.cpp; do [[ "$f" == */InkStoryRuntime.cpp ]] || ink_sources+=("$f"); done
# The WebSocket client is left out: Boost 1.74's coroutine support does not build with clang 14, and no target
# needs it.
game_sources=(rooms/WebSocketMessage.cpp rooms/ModuleRecords.cpp rooms/ModCodeHolder.cpp profile/Login.cpp
    profile/LrsAccountQuery.cpp profile/PreferenceKeys.cpp)
for f in platform/*.cpp; do [[ "$f" == */WebSocketClient.cpp ]] || game_sources+=("$f"); done
compile() {
    local src="$1" obj="$2"
    if [[ ! -f "$obj" || "$src" -nt "$obj" ]] || find "$(dirname "$src")" -name '*.h' -newer "$obj" | grep -q .; then
        clang++ "${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$src" -o "$obj"
    fi
}
export -f compile
export flags_text="${flags[*]}"
objects() { # prints the object of every source given
    for src in "$@"; do echo "$out/obj/$(echo "$src" | tr '/' '_').o"; done
}
build_objects() {
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c \
        'src={}; obj="'"$out"'/obj/$(echo "$src" | tr / _).o"; flags=($flags_text); compile "$src" "$obj"'
}
link() { # name, target source, objects...
    local name="$1" main="$2"
    shift 2
    clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "$main" "$@" -lsimdjson -lcurl -lsqlite3 -lssl \
        -lcrypto -lpthread -o "$out/$name"
    echo "built $out/$name"
}

targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(ink-story room-message module-answer store-answer settings string-table)
want() { [[ " ${targets[*]} " == *" $1 "* ]]; }

if want ink-story; then
    build_objects "${ink_sources[@]}"
    mapfile -t ink_objects < <(objects "${ink_sources[@]}")
    link ink-story-fuzz tools/fuzz/InkStoryFuzz.cpp "${ink_objects[@]}"
fi
if want room-message || want module-answer || want store-answer || want settings || want string-table; then
    build_objects "${game_sources[@]}"
    mapfile -t game_objects < <(objects "${game_sources[@]}")
    rm -f "$out/obj/libgame.a"
    ar rcs "$out/obj/libgame.a" "${game_objects[@]}"
    want room-message && link room-message-fuzz tools/fuzz/RoomMessageFuzz.cpp "$out/obj/libgame.a"
    want module-answer && link module-answer-fuzz tools/fuzz/ModuleAnswerFuzz.cpp "$out/obj/libgame.a"
    want store-answer && link store-answer-fuzz tools/fuzz/StoreAnswerFuzz.cpp "$out/obj/libgame.a"
    want settings && link settings-fuzz tools/fuzz/SettingsFuzz.cpp "$out/obj/libgame.a"
    want string-table && link string-table-fuzz tools/fuzz/StringTableFuzz.cpp "$out/obj/libgame.a"
fi
