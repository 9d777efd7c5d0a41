#!/usr/bin/env bash
# Builds the learning record store's libFuzzer target with clang (not part of the CMake build):
#   tools/fuzz/build-lrs.sh [out-dir]      (default build/fuzz)
# then run it, for example:
#   build/fuzz/lrs-request-fuzz -dict=tools/fuzz/lrs.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 CORPUS_DIR
# CORPUS_DIR can start with the requests under tools/fuzz/lrs-seeds/.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/fuzz}"
mkdir -p "$out"
# The store without its network service (Beast) and without the accounts, which the handler does not use.
sources=()
for f in server/lrs/*.cpp; do
    [[ "$f" == */LrsServer.cpp || "$f" == */LrsAccounts.cpp ]] || sources+=("$f")
done
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. tools/fuzz/LrsRequestFuzz.cpp "${sources[@]}" platform/Base64.cpp platform/Log.cpp platform/Url.cpp \
    platform/Uuid.cpp -lsqlite3 -lcrypto -o "$out/lrs-request-fuzz"
echo "built $out/lrs-request-fuzz"
