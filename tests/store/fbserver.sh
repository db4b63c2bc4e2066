#!/usr/bin/env bash
# A private Firebird server for the tests that go through a server:
#   fbserver.sh start <folder>   starts it on a free port of 127.0.0.1 (written to <folder>/port)
#   fbserver.sh stop <folder>    stops it by the PID it recorded
# The server has its own configuration, security database (SYSDBA / quidnolph) and
# lock folder under <folder>; nothing of the system's Firebird set-up is touched.
set -euo pipefail
cmd="$1"
dir="$2"
fb=/usr/lib/x86_64-linux-gnu/firebird/3.0

case "$cmd" in
start)
    [ -x /usr/sbin/firebird ] || { echo "no Firebird server installed"; exit 1; }
    bash "$0" stop "$dir"
    rm -rf "$dir"
    mkdir -p "$dir/root"
    # A copy of the installed root (the engine does not follow a root made of links),
    # with our own configuration files.
    cp -rL "$fb/." "$dir/root/"
    rm -f "$dir/root/firebird.conf" "$dir/root/databases.conf"
    mkdir -p "$dir/root/lock"
    port=""
    for p in $(seq 3061 3120); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
    done
    [ -n "$port" ] || { echo "no free port"; exit 1; }
    cat > "$dir/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/root/security3.fdb
AuthServer = Srp
UserManager = Srp
ServerMode = Super
CONF
    touch "$dir/root/databases.conf"
    export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/root/lock"
    isql-fb -q >/dev/null <<SQL
create database '$dir/root/security3.fdb' user 'SYSDBA';
create user SYSDBA password 'quidnolph' using plugin Srp;
commit;
SQL
    /usr/sbin/firebird >"$dir/server.log" 2>&1 &
    echo $! > "$dir/pid"
    echo "$port" > "$dir/port"
    for _ in $(seq 1 50); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then exit 0; fi
        sleep 0.1
    done
    echo "the server did not start"; cat "$dir/server.log"; exit 1
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        pid="$(cat "$dir/pid")"
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/pid"
    fi
    ;;
esac
