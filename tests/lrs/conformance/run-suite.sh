#!/usr/bin/env bash
# Runs ADL's LRS conformance suite (xAPI 1.0.3) against a larkmoor-server started on free ports of 127.0.0.1:
#   run-suite.sh SERVER_EXE WORK_DIR SUITE_DIR sqlite|postgresql
# The suite is copied into WORK_DIR and its node modules installed there once (kept for later runs). Exits 77
# (skipped) with a message when the suite's folder or, for postgresql, a PostgreSQL server cannot be had; fails
# when any of the suite's tests fails.
set -uo pipefail
server_exe="$1"
work="$2"
suite_source="$3"
store="$4"

if [[ ! -f "$suite_source/package.json" ]]; then
    echo "conformance suite not found at $suite_source: skipped"
    exit 77
fi
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "node and npm are needed for the conformance suite: skipped"
    exit 77
fi

mkdir -p "$work"
suite="$work/suite"
# A fresh copy when the source changed; the installed modules stay when package.json is the same.
if ! cmp -s "$suite_source/package.json" "$suite/package.json" 2>/dev/null; then
    rm -rf "$suite"
    cp -r "$suite_source" "$suite"
    chmod -R u+w "$suite"
fi
if [[ ! -d "$suite/node_modules" ]]; then
    # The suite ships no lock file and asks for chai at "latest", so npm ci cannot be used here.
    (cd "$suite" && npm install --no-audit --no-fund --loglevel=error) || { echo "npm install failed"; exit 1; }
fi

run="$(mktemp -d "$work/run.XXXXXX")"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    if [[ -n "${pg_ctl:-}" ]]; then "${as_pg[@]}" "$pg_ctl" -D "$pg/data" -m immediate stop >/dev/null 2>&1; fi
    rm -rf "$run" ${pg:+"$pg"}
}
trap cleanup EXIT

free_port() {
    node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'
}

store_args=()
if [[ "$store" == postgresql ]]; then
    bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
    if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
        echo "PostgreSQL (initdb, pg_ctl) is not installed: skipped"
        exit 77
    fi
    as_pg=()
    if [[ $(id -u) -eq 0 ]]; then
        if ! id postgres >/dev/null 2>&1; then
            echo "running as root without a postgres user to run PostgreSQL: skipped"
            exit 77
        fi
        as_pg=(runuser -u postgres --)
    fi
    # In the system's temporary folder: the postgres user may not reach into the build folder.
    pg="$(mktemp -d)"
    [[ $(id -u) -eq 0 ]] && chown postgres "$pg"
    pg_port="$(free_port)"
    if ! "${as_pg[@]}" "$bin/initdb" -D "$pg/data" -A trust -U lrs >"$run/initdb.log" 2>&1; then
        echo "initdb failed: skipped"; cat "$run/initdb.log"; exit 77
    fi
    pg_ctl="$bin/pg_ctl"
    if ! "${as_pg[@]}" "$pg_ctl" -D "$pg/data" -w -l "$pg/log" \
        -o "-k $pg -p $pg_port -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null; then
        echo "PostgreSQL did not start: skipped"; exit 77
    fi
    "${as_pg[@]}" "$bin/createdb" -h 127.0.0.1 -p "$pg_port" -U lrs lrs || { echo "createdb failed: skipped"; exit 77; }
    store_args=(--store "postgresql://lrs@127.0.0.1:$pg_port/lrs")
fi

user="conformance"
key="$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')"
"$server_exe" --data "$run/data" --lrs-port 0 --modules-port 0 --rooms-port 0 --lrs-user "$user" --lrs-key "$key" \
    "${store_args[@]}" >"$run/server.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 1 100); do
    port="$(grep -o 'Server: ready LRS=[0-9]*' "$run/server.log" | head -1 | sed 's/.*LRS=//')"
    [[ -n "$port" ]] && break
    sleep 0.1
done
if [[ -z "$port" ]]; then
    echo "larkmoor-server did not start"; cat "$run/server.log"; exit 1
fi

cd "$suite"
node bin/console_runner.js -x 1.0.3 -e "http://127.0.0.1:$port/xapi" -a -u "$user" -p "$key" -z >"$run/suite.out" 2>&1
summary="$(grep -o '{"total":[0-9]*,"passed":[0-9]*,"failed":[0-9]*[^}]*}' "$run/suite.out" | tail -1)"
echo "conformance suite with $store: $summary"
log="$(ls -t logs/*.log 2>/dev/null | head -1)"
if [[ -n "$log" ]]; then
    # The names of the failed tests, from the run's log.
    node -e '
        const log = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).log || {};
        const walk = (n, path) => {
            const tests = n.tests || [];
            if (!tests.length && n.status === "failed") console.log("FAILED: " + path.concat(n.name).join(" > "));
            tests.forEach(t => walk(t, path.concat(n.name || [])));
        };
        walk(log, []);' "$log" | head -50
    rm -f "$log"
fi
total="$(sed -n 's/.*"total":\([0-9]*\).*/\1/p' <<<"$summary")"
passed="$(sed -n 's/.*"passed":\([0-9]*\).*/\1/p' <<<"$summary")"
if [[ -z "$total" || "$total" -eq 0 || "$passed" -ne "$total" ]]; then
    tail -20 "$run/suite.out"
    exit 1
fi
