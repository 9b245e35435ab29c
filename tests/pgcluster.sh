#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster on 127.0.0.1 for the tests.
#   start  prints the environment the tests read (eval it); exits non-zero, printing nothing on
#          standard output, when the cluster does not start. The tests log in as "vantrel", a
#          role that owns the databases it makes and is no superuser, as a shop's role is;
#          VANTREL_TEST_PGSUPERUSER names the cluster's superuser, for checks only it may run.
#   stop   stops the cluster that start started (found through VANTREL_TEST_PGDIR, which start
#          exports) and removes its folder when start made it.
#   restart  restarts that cluster (its clients' connections drop).
#   halt   stops that cluster and keeps its folder (VANTREL_PG_DIR), for resume or starting.
#   resume  starts the cluster that halt stopped again, on its port.
#   starting  starts the cluster that halt stopped and holds it in its start-up, where it answers
#          every connection with "the database system is starting up" (until halt).
# The cluster gets a folder of its own and a free port for each run, so that two checkouts can
# test at once; VANTREL_PG_DIR and VANTREL_PG_PORT fix them instead.
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"

say() { echo "pgcluster: $*" >&2; }

# As root the server runs as the postgres user, from a folder that user may enter.
as_pg() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

# Something accepts connections on the port already.
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start_on() {  # base port [wait]
    rm -f "$1/log"
    as_pg "$bin/pg_ctl" -D "$1/data" -l "$1/log" "${3:--w}" -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $2 -k $1 -c fsync=off -c max_connections=300" start >/dev/null 2>&1
}

start() {
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        say "no PostgreSQL server programs under /usr/lib/postgresql (install postgresql-15)"
        exit 1
    fi
    local base made=0
    if [ -n "${VANTREL_PG_DIR:-}" ]; then
        base="$VANTREL_PG_DIR"
        # A cluster left running there by an earlier run goes first.
        if [ -f "$base/data/postmaster.pid" ]; then
            as_pg "$bin/pg_ctl" -D "$base/data" -m immediate stop >/dev/null 2>&1 || true
        fi
        rm -rf "$base"
        mkdir -p "$base"
    else
        base="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-pg.XXXXXX")"
        made=1
    fi
    chmod 755 "$base"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$base"
    # A UTF-8 character type, so that citext ignores the case of every letter (in the C locale
    # the server's lower() knows A to Z only), whatever locale the test run inherits.
    if ! as_pg "$bin/initdb" -D "$base/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1; then
        say "initdb failed in $base:"
        cat "$base/initdb.log" >&2
        exit 1
    fi

    local port="" tries=0
    if [ -n "${VANTREL_PG_PORT:-}" ]; then
        if port_taken "$VANTREL_PG_PORT"; then
            say "port $VANTREL_PG_PORT (VANTREL_PG_PORT) on 127.0.0.1 is taken by another program"
            exit 1
        fi
        if start_on "$base" "$VANTREL_PG_PORT"; then port="$VANTREL_PG_PORT"; fi
    else
        # Another program may take a port between the look and the start: try a few.
        while [ -z "$port" ] && [ $tries -lt 20 ]; do
            tries=$((tries + 1))
            local p=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
            port_taken "$p" && continue
            if start_on "$base" "$p"; then port="$p"; break; fi
            grep -q "could not bind\|Address already in use" "$base/log" 2>/dev/null || break
        done
    fi
    if [ -z "$port" ]; then
        say "the PostgreSQL test server did not start; its log ($base/log):"
        tail -n 20 "$base/log" >&2 2>/dev/null || true
        if [ "$made" = 1 ]; then rm -rf "$base"; fi
        exit 1
    fi
    if ! as_pg "$bin/createuser" -h "$base" -p "$port" -U postgres --createdb vantrel >"$base/role.log" 2>&1; then
        say "the test role could not be made:"
        cat "$base/role.log" >&2
        as_pg "$bin/pg_ctl" -D "$base/data" -m immediate stop >/dev/null 2>&1 || true
        if [ "$made" = 1 ]; then rm -rf "$base"; fi
        exit 1
    fi
    printf 'base=%q\nport=%s\nmade=%s\n' "$base" "$port" "$made" >"$base/cluster.env"
    echo "export VANTREL_TEST_PGHOST=127.0.0.1 VANTREL_TEST_PGPORT=$port VANTREL_TEST_PGUSER=vantrel VANTREL_TEST_PGSUPERUSER=postgres VANTREL_TEST_PGDIR=$(printf %q "$base")"
}

stop() {
    local base="${VANTREL_TEST_PGDIR:-${VANTREL_PG_DIR:-}}"
    if [ -z "$base" ] || [ ! -d "$base/data" ]; then
        say "no cluster to stop (neither VANTREL_TEST_PGDIR nor VANTREL_PG_DIR names a cluster folder)"
        exit 1
    fi
    local made=0
    # shellcheck disable=SC1091
    [ -f "$base/cluster.env" ] && made="$(. "$base/cluster.env" && echo "$made")"
    as_pg "$bin/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null 2>&1 || true
    if [ "$made" = 1 ]; then rm -rf "$base"; fi
}

# Restarts the running cluster (a test of what a dropped server connection does).
restart() {
    local base="${VANTREL_TEST_PGDIR:-${VANTREL_PG_DIR:-}}"
    if [ -z "$base" ] || [ ! -d "$base/data" ]; then
        say "no cluster to restart (neither VANTREL_TEST_PGDIR nor VANTREL_PG_DIR names a cluster folder)"
        exit 1
    fi
    as_pg "$bin/pg_ctl" -D "$base/data" -l "$base/log" -m fast -w -t 60 restart >/dev/null 2>&1
}

# The folder and port of the cluster that halt stopped.
halted() {
    base="${VANTREL_PG_DIR:-}"
    if [ -z "$base" ] || [ ! -f "$base/cluster.env" ]; then
        say "no cluster folder to start again (VANTREL_PG_DIR names none)"
        exit 1
    fi
    # shellcheck disable=SC1091
    port="$(. "$base/cluster.env" && echo "$port")"
}

halt() {
    halted
    as_pg "$bin/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null 2>&1 || true
}

resume() {
    halted
    rm -f "$base/data/standby.signal"
    start_on "$base" "$port"
}

# A standby whose first read of its log waits on a restore command stays in its start-up: the
# server refuses every connection as it does while it starts.
starting() {
    halted
    as_pg touch "$base/data/standby.signal"
    as_pg sh -c "echo \"restore_command = 'sleep 120; exit 1'\" >'$base/data/postgresql.auto.conf'"
    start_on "$base" "$port" -W
    local tries=0
    # pg_isready: 1 while the server rejects connections, 2 before it listens.
    while :; do
        local rc=0
        "$bin/pg_isready" -q -h 127.0.0.1 -p "$port" || rc=$?
        [ "$rc" -eq 1 ] && break
        tries=$((tries + 1))
        if [ "$rc" -eq 0 ] || [ $tries -gt 600 ]; then
            say "the cluster did not stay in its start-up"
            exit 1
        fi
        sleep 0.1
    done
    as_pg sh -c ": >'$base/data/postgresql.auto.conf'"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
restart) restart ;;
halt) halt ;;
resume) resume ;;
starting) starting ;;
*)
    echo "usage: $0 start | stop | restart | halt | resume | starting" >&2
    exit 2
    ;;
esac
