#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster on 127.0.0.1 for the tests.
# "start" prints the environment the tests read (eval it); "stop" ends the cluster.
set -euo pipefail
base="${VANTREL_PG_DIR:-/tmp/vantrel-pgtest}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
port="${VANTREL_PG_PORT:-55432}"
as_pg() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$1" in
start)
    if [ -f "$base/data/postmaster.pid" ]; then as_pg "$bin/pg_ctl" -D "$base/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$base"
    mkdir -p "$base"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$base"
    as_pg "$bin/initdb" -D "$base/data" -U vantrel --auth=trust -E UTF8 >/dev/null
    as_pg "$bin/pg_ctl" -D "$base/data" -l "$base/log" -w \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $base -c fsync=off -c max_connections=300" start >/dev/null
    echo "export VANTREL_TEST_PGHOST=127.0.0.1 VANTREL_TEST_PGPORT=$port VANTREL_TEST_PGUSER=vantrel"
    ;;
stop)
    as_pg "$bin/pg_ctl" -D "$base/data" -m fast stop >/dev/null 2>&1 || true
    ;;
esac
