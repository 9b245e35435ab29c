#!/usr/bin/env bash
# Starts or stops a throwaway CUPS scheduler on 127.0.0.1 for the printing tests.
#   start  prints the environment the tests read (eval it): CUPS_SERVER (the scheduler),
#          VANTREL_TEST_CUPS_QUEUE (a queue whose device is a file) and VANTREL_TEST_CUPS_DEVICE
#          (that file; each job rewrites it). Exits non-zero, printing nothing on standard
#          output, when the scheduler does not start.
#   stop   stops the scheduler that start started (found through VANTREL_TEST_CUPSDIR, which
#          start exports) by its process id and removes its folder.
# The scheduler keeps its configuration, spool and logs in a folder of its own and listens on a
# free port, so that it never touches the machine's own CUPS and two checkouts can test at once.
set -euo pipefail

say() { echo "cupsd: $*" >&2; }

port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The queue's pass-through driver: raw jobs and PDF jobs reach the device as they were sent.
# (A queue without a driver completes a raw job to a file device without writing a byte.)
write_ppd() {
    cat >"$1" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VTPASS.PPD"
*Manufacturer: "Vantrel"
*Product: "(Vantrel test queue)"
*ModelName: "Vantrel pass-through"
*ShortNickName: "Vantrel pass-through"
*NickName: "Vantrel pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
}

start() {
    local cupsd
    cupsd="$(command -v cupsd || true)"
    [ -z "$cupsd" ] && [ -x /usr/sbin/cupsd ] && cupsd=/usr/sbin/cupsd
    if [ -z "$cupsd" ] || ! command -v lpadmin >/dev/null || ! command -v lp >/dev/null; then
        say "no CUPS scheduler or client programs (install cups, cups-client and cups-core-drivers)"
        exit 1
    fi
    if [ ! -x /usr/lib/cups/filter/gziptoany ]; then
        say "CUPS's gziptoany filter is missing (install cups-core-drivers)"
        exit 1
    fi
    local base
    base="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-cups.XXXXXX")"
    chmod 755 "$base"
    mkdir -p "$base/etc/ppd" "$base/spool/tmp" "$base/cache" "$base/state/certs" "$base/log" "$base/out"
    local user group
    if [ "$(id -u)" -eq 0 ]; then
        user=lp
        group=lp
        getent group lpadmin >/dev/null && sysgroup=lpadmin || sysgroup=root
        chown -R lp:lp "$base/spool" "$base/out" "$base/cache"
        chmod 1777 "$base/spool/tmp"
    else
        user="$(id -un)"
        group="$(id -gn)"
        sysgroup="$group"
    fi
    write_ppd "$base/pass.ppd"

    local port="" tries=0
    while [ $tries -lt 20 ]; do
        tries=$((tries + 1))
        local p=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        port_taken "$p" && continue
        cat >"$base/etc/cups-files.conf" <<EOF
FileDevice Yes
User $user
Group $group
SystemGroup $sysgroup
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
EOF
        cat >"$base/etc/cupsd.conf" <<EOF
LogLevel info
Listen 127.0.0.1:$p
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
DefaultEncryption Never
WebInterface No
MaxJobs 0
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
        # cupsd -f stays in the foreground: its process id is the scheduler's own.
        "$cupsd" -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" </dev/null >"$base/log/stdout" 2>&1 &
        local pid=$!
        echo "$pid" >"$base/pid"
        local waited=0
        while [ $waited -lt 100 ] && kill -0 "$pid" 2>/dev/null && ! port_taken "$p"; do
            sleep 0.1
            waited=$((waited + 1))
        done
        if kill -0 "$pid" 2>/dev/null && port_taken "$p"; then port="$p"; break; fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        grep -qi "bind\|in use" "$base/log/error_log" "$base/log/stdout" 2>/dev/null || break
    done
    if [ -z "$port" ]; then
        say "the CUPS test scheduler did not start; its log ($base/log):"
        tail -n 20 "$base/log/error_log" "$base/log/stdout" >&2 2>/dev/null || true
        rm -rf "$base"
        exit 1
    fi

    local queue=vantrel-test device="$base/out/device.out"
    : >"$device"
    [ "$(id -u)" -eq 0 ] && chown lp:lp "$device"
    if ! CUPS_SERVER="127.0.0.1:$port" lpadmin -p "$queue" -E -v "file://$device" -P "$base/pass.ppd" \
        -o printer-error-policy=abort-job >"$base/log/lpadmin" 2>&1; then
        say "the test queue could not be added:"
        cat "$base/log/lpadmin" >&2
        kill "$(cat "$base/pid")" 2>/dev/null || true
        rm -rf "$base"
        exit 1
    fi
    CUPS_SERVER="127.0.0.1:$port" lpadmin -d "$queue" >/dev/null 2>&1 || true
    echo "export CUPS_SERVER=127.0.0.1:$port VANTREL_TEST_CUPS_QUEUE=$queue VANTREL_TEST_CUPS_DEVICE=$(printf %q "$device") VANTREL_TEST_CUPSDIR=$(printf %q "$base")"
}

stop() {
    local base="${VANTREL_TEST_CUPSDIR:-}"
    if [ -z "$base" ] || [ ! -f "$base/pid" ]; then
        say "no scheduler to stop (VANTREL_TEST_CUPSDIR names no scheduler folder)"
        exit 1
    fi
    local pid
    pid="$(cat "$base/pid")"
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        local waited=0
        while kill -0 "$pid" 2>/dev/null && [ $waited -lt 50 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$base"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*)
    echo "usage: $0 start | stop" >&2
    exit 2
    ;;
esac
