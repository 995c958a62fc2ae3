#!/usr/bin/env bash
# Makes the local test authority and the server certificates that the simulated web
# service presents: one that verifies against the authority for "localhost", and the
# bad cases the link's trust tests need (another authority, another host, expired).
# Usage: make-test-certs.sh OUTPUT_DIR
# Idempotent: a complete set in OUTPUT_DIR whose certificates stay valid for another
# 30 days is left untouched; otherwise the whole set is made anew, so that every file
# belongs to the same authority.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTPUT_DIR" >&2
    exit 2
fi
out=$1
mkdir -p "$out"

files=(root.pem root.key server.pem server.key
       other-root.pem other-root.key other-ca-server.pem other-ca-server.key
       wrong-host.pem wrong-host.key expired.pem expired.key)

complete=1
for f in "${files[@]}"; do
    [ -s "$out/$f" ] || complete=0
done
if [ "$complete" -eq 1 ]; then
    month=$((30 * 24 * 3600))
    if openssl x509 -checkend "$month" -noout -in "$out/root.pem" >/dev/null &&
        openssl x509 -checkend "$month" -noout -in "$out/server.pem" >/dev/null; then
        exit 0
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

days=3650

new_key() {
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null
}

# A self-signed authority: $1 file stem, $2 common name.
new_authority() {
    new_key "$work/$1.key"
    openssl req -x509 -new -key "$work/$1.key" -sha256 -days "$days" -subj "/CN=$2" \
        -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -out "$work/$1.pem"
}

# Extensions of a server certificate for the names in $2; written to $1.
server_extensions() {
    cat >"$1" <<EXT
[server]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = $2
EXT
}

# A server certificate: $1 file stem, $2 authority stem, $3 common name, $4 alternative names.
new_server() {
    new_key "$work/$1.key"
    openssl req -new -key "$work/$1.key" -subj "/CN=$3" -out "$work/$1.csr"
    server_extensions "$work/$1.ext" "$4"
    openssl x509 -req -in "$work/$1.csr" -CA "$work/$2.pem" -CAkey "$work/$2.key" \
        -set_serial "0x$(openssl rand -hex 16)" -sha256 -days "$days" \
        -extfile "$work/$1.ext" -extensions server -out "$work/$1.pem" 2>/dev/null
}

# A server certificate whose validity ended years ago. `x509 -req` cannot date a
# certificate into the past, `ca` can (-startdate/-enddate), so it signs this one.
new_expired_server() {
    new_key "$work/$1.key"
    openssl req -new -key "$work/$1.key" -subj "/CN=$3" -out "$work/$1.csr"
    server_extensions "$work/$1.ext" "$4"
    mkdir -p "$work/ca/new"
    : >"$work/ca/index.txt"
    openssl rand -hex 16 >"$work/ca/serial"
    cat >"$work/ca/ca.cnf" <<CNF
[ca]
default_ca = test_ca
[test_ca]
dir = $work/ca
database = \$dir/index.txt
serial = \$dir/serial
new_certs_dir = \$dir/new
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
CNF
    openssl ca -batch -notext -config "$work/ca/ca.cnf" -cert "$work/$2.pem" -keyfile "$work/$2.key" \
        -startdate 20200101000000Z -enddate 20200201000000Z \
        -extfile "$work/$1.ext" -extensions server -in "$work/$1.csr" -out "$work/$1.pem" 2>/dev/null
}

new_authority root "Kavrel-Uston Test Authority"
new_server server root localhost "DNS:localhost,IP:127.0.0.1"
new_authority other-root "Other Test Authority"
new_server other-ca-server other-root localhost "DNS:localhost,IP:127.0.0.1"
new_server wrong-host root otherhost.invalid "DNS:otherhost.invalid"
new_expired_server expired root localhost "DNS:localhost,IP:127.0.0.1"

for f in "${files[@]}"; do
    case "$f" in
    *.key) install -m 600 "$work/$f" "$out/$f" ;;
    *) install -m 644 "$work/$f" "$out/$f" ;;
    esac
done
