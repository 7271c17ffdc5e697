"""A private Prosody for the network tests: its own config, data, log and test
certificate authority in a folder the caller owns, listening on 127.0.0.1 only.

    with Prosody(ordner, domain="weide.test") as p:
        p.konto("anna", "geheim-anna")
        ... connect to 127.0.0.1:p.port, trusting only p.ca ...

Two servers of different domains that talk to each other (server to server,
each trusting the same test authority):

    with Foederation(ordner, ["weide.test", "alm.test"]) as (weide, alm):
        ...

They find each other through a hosts file of their own that Prosody's
resolver (libunbound) reads instead of /etc/hosts: each server's s2s port is
the standard one on a loopback address of its own (127.x.y.z), so neither the
machine's resolver nor /etc/hosts is touched.

Prosody raises KeinServer with the reason (and the tail of its log) when it
cannot start; the caller decides whether that skips or fails."""

import atexit
import ctypes
import os
import shutil
import signal
import socket
import subprocess
import time
import weakref

FRIST = 15
# A server finds its peer by name alone (no SRV records here): on the
# standard port, each server at an address of its own.
S2S_PORT = 5269


class KeinServer(Exception):
    pass


# Servers still running when the test's process ends (a test that failed
# before its cleanup) are ended with it.
_laufend = weakref.WeakSet()
atexit.register(lambda: [p.beenden() for p in list(_laufend)])


def _mit_dem_aufrufer_enden():
    """In the child before exec: SIGTERM when the thread that started it
    ends, so that a test killed by its timeout leaves no server behind."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _lua(text):
    return '"' + str(text).replace("\\", "\\\\").replace('"', '\\"') + '"'


def _freier_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _antwortet(port, domain):
    """Whether the server answers a stream header with its features: then its
    main loop runs and every host and component is loaded (the port accepts
    connections a little earlier)."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
            s.sendall(f"<?xml version='1.0'?><stream:stream to='{domain}' version='1.0' "
                      "xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>"
                      .encode())
            antwort = b""
            while b"</stream:features>" not in antwort:
                teil = s.recv(4096)
                if not teil:
                    return False
                antwort += teil
            return True
    except OSError:
        return False


def _ende(datei, zeilen=30):
    try:
        with open(datei, errors="replace") as f:
            return "".join(f.readlines()[-zeilen:])
    except OSError:
        return ""


def _openssl(*argumente, cwd):
    r = subprocess.run(["openssl", *argumente], cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        raise KeinServer(f"openssl {argumente[0]} failed: {r.stderr.strip()}")


class _Zertifizierung:
    """A test certificate authority in its own folder, and server certificates
    signed by it. EC keys: made in milliseconds, unlike RSA ones."""

    def __init__(self, ordner):
        if not shutil.which("openssl"):
            raise KeinServer("openssl is not installed")
        self.ordner = ordner
        os.makedirs(ordner, exist_ok=True)
        self.ca = os.path.join(ordner, "ca.pem")
        if not os.path.exists(self.ca):
            _openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "30",
                     "-subj", "/CN=Weidefehde Test CA",
                     "-addext", "basicConstraints=critical,CA:TRUE",
                     "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=ordner)

    def server(self, domain, namen):
        """Certificate and key of a server for all the names (the first is the
        subject's); made once per folder."""
        zert = os.path.join(self.ordner, f"{domain}.crt")
        schluessel = os.path.join(self.ordner, f"{domain}.key")
        if os.path.exists(zert):
            return zert, schluessel
        with open(os.path.join(self.ordner, f"{domain}.ext"), "w") as f:
            # clientAuth too: a server shows this certificate when it connects
            # to its peer server.
            f.write("basicConstraints=critical,CA:FALSE\n"
                    "keyUsage=critical,digitalSignature,keyAgreement\n"
                    "extendedKeyUsage=serverAuth,clientAuth\n"
                    "subjectKeyIdentifier=hash\n"
                    "authorityKeyIdentifier=keyid\n"
                    f"subjectAltName={','.join('DNS:' + n for n in namen)}\n")
        _openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", f"{domain}.key", "-out", f"{domain}.csr", "-subj", f"/CN={domain}",
                 cwd=self.ordner)
        _openssl("x509", "-req", "-in", f"{domain}.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", "30",
                 "-extfile", f"{domain}.ext", "-out", f"{domain}.crt", cwd=self.ordner)
        return zert, schluessel


class Prosody:
    """One Prosody server (c2s on a free port of 127.0.0.1, a MUC component),
    started at once and ended by beenden() or the with block, at the latest
    with the thread that started it (or restarted it). debug=True logs at
    debug level; nagle=False sets TCP_NODELAY on the server's sockets;
    grenzen=True keeps Prosody's default rate limits (mod_limits: 10 KiB/s per
    client connection, bursts of 2 s), which the tests' bursts otherwise skip."""

    def __init__(self, ordner, domain="weide.test", debug=False, *, nagle=True, grenzen=False,
                 _ca=None, _s2s=None):
        for werkzeug in ("prosody", "prosodyctl"):
            if not shutil.which(werkzeug):
                raise KeinServer(f"{werkzeug} is not installed")
        self.ordner = os.path.abspath(ordner)
        self.domain = domain
        self.muc = f"conference.{domain}"
        self.debug = debug
        self.nagle = nagle
        self.grenzen = grenzen
        self._prozess = None
        self._s2s = _s2s
        os.makedirs(os.path.join(self.ordner, "daten"), exist_ok=True)
        zertifizierung = _ca or _Zertifizierung(os.path.join(self.ordner, "zert"))
        self.ca = zertifizierung.ca
        self._zert_ordner = zertifizierung.ordner
        self._zert, self._schluessel = zertifizierung.server(domain, [domain, self.muc])
        self.log = os.path.join(self.ordner, "prosody.log")
        self._ausgabe = os.path.join(self.ordner, "prosody.ausgabe")
        self.config = os.path.join(self.ordner, "prosody.cfg.lua")
        # A port taken by someone else between choosing and binding: try another.
        for versuch in range(3):
            self.port = _freier_port()
            self._schreiben()
            try:
                self._starten()
                break
            except _PortBelegt:
                if versuch == 2:
                    raise KeinServer(f"a port was taken at each of 3 starts\n{_ende(self.log)}")

    @property
    def pid(self):
        return self._prozess.pid if self._prozess else None

    def _schreiben(self):
        o = self.ordner
        s2s = self._s2s
        zeilen = [
            "-- Written by tests/hilfe/prosody.py: everything in this folder, nothing",
            "-- read from /etc/prosody or written to /var/lib/prosody.",
            "",
            "-- The tests run as root in CI; without this Prosody refuses to start",
            "-- (and prosodyctl would switch to the prosody user).",
            "run_as_root = true",
            f"pidfile = {_lua(os.path.join(o, 'prosody.pid'))}",
            f"data_path = {_lua(os.path.join(o, 'daten'))}",
            f"certificates = {_lua(self._zert_ordner)}",
            "-- Else looked for below /var/lib/prosody whatever data_path says.",
            f"installer_plugin_path = {_lua(os.path.join(o, 'plugins'))}",
            f"log = {{ {'debug' if self.debug else 'info'} = {_lua(self.log)} }}",
            "",
            "interfaces = { \"127.0.0.1\" }",
            f"s2s_interfaces = {{ {_lua(s2s['adresse']) if s2s else ''} }}",
            f"c2s_ports = {{ {self.port} }}",
            "c2s_direct_tls_ports = {}",
            "legacy_ssl_ports = {}",
            f"s2s_ports = {{ {S2S_PORT if s2s else ''} }}",
            "s2s_direct_tls_ports = {}",
            "-- Prosody's sockets keep Nagle's algorithm on unless told otherwise.",
            f"network_settings = {{ nagle = {'true' if self.nagle else 'false'} }}",
            "",
            "-- mod_limits stays out unless asked for: the tests send bursts. Stanza size",
            "-- left at Prosody's default: 256 KiB on c2s (c2s_stanza_size_limit), 512 KiB on s2s.",
            "modules_enabled = { \"roster\", \"saslauth\", \"tls\", \"disco\", \"ping\""
            + (", \"limits\"" if self.grenzen else "") + " }",
            # presence, message, iq, offline, c2s, s2s and posix load by default.
            "modules_disabled = { " + ("" if s2s else "\"s2s\", \"s2s_auth_certs\"") + " }",
            "",
            "authentication = \"internal_hashed\"",
            "storage = \"internal\"",
            "c2s_require_encryption = true",
            "s2s_require_encryption = true",
            "s2s_secure_auth = true",
            f"ssl = {{ certificate = {_lua(self._zert)}; key = {_lua(self._schluessel)};"
            f" cafile = {_lua(self.ca)} }}",
        ]
        if s2s:
            # Prosody's resolver (libunbound) knows the peers from the
            # federation's hosts file; it answers every other name under
            # test. itself ("no such name", RFC 6761) and asks no server.
            zeilen += [f"unbound = {{ resolvconf = false; hoststxt = {_lua(s2s['hosts'])} }}"]
        zeilen += [
            "",
            f"VirtualHost {_lua(self.domain)}",
            "",
            f"Component {_lua(self.muc)} \"muc\"",
            "    restrict_room_creation = \"local\"",
            "",
        ]
        with open(self.config, "w") as f:
            f.write("\n".join(zeilen))

    def _starten(self):
        groesse = os.path.getsize(self.log) if os.path.exists(self.log) else 0
        with open(self._ausgabe, "ab") as ausgabe:
            # -F: in the foreground, the pid is the server's own.
            self._prozess = subprocess.Popen(["prosody", "--config", self.config, "-F"],
                                             cwd=self.ordner, stdin=subprocess.DEVNULL,
                                             stdout=ausgabe, stderr=subprocess.STDOUT,
                                             preexec_fn=_mit_dem_aufrufer_enden)
        bereit = f"Activated service 'c2s' on [127.0.0.1]:{self.port}"
        ende = time.monotonic() + FRIST
        while time.monotonic() < ende:
            neu = self._neues_im_log(groesse)
            if "Failed to open server port" in neu:
                self._abbrechen()
                raise _PortBelegt()
            if self._prozess.poll() is not None or "Shutting down" in neu:
                code = self._prozess.poll()
                self._abbrechen()
                raise KeinServer(f"Prosody ended at start (exit {code})\n"
                                 f"{_ende(self._ausgabe)}{_ende(self.log)}")
            if bereit in neu and _antwortet(self.port, self.domain):
                _laufend.add(self)
                return
            time.sleep(0.05)
        self._abbrechen()
        raise KeinServer(f"Prosody did not accept connections within {FRIST} s\n"
                         f"{_ende(self._ausgabe)}{_ende(self.log)}")

    def _neues_im_log(self, ab):
        try:
            with open(self.log, errors="replace") as f:
                f.seek(ab)
                return f.read()
        except OSError:
            return ""

    def _abbrechen(self):
        if self._prozess is not None and self._prozess.poll() is None:
            self._prozess.kill()
            self._prozess.wait()
        self._prozess = None

    def konto(self, name, passwort):
        """Creates the account name@domain (prosodyctl on this folder's config)."""
        r = subprocess.run(["prosodyctl", "--config", self.config, "register", name,
                            self.domain, passwort], cwd=self.ordner, capture_output=True,
                           text=True, timeout=FRIST)
        if r.returncode != 0:
            raise KeinServer(f"prosodyctl register {name} failed (exit {r.returncode}): "
                             f"{r.stdout}{r.stderr}")

    def neustarten(self):
        """Stops the server and starts it again on the same port and data."""
        self.beenden()
        self._starten()

    def anhalten(self):
        os.kill(self._prozess.pid, signal.SIGSTOP)

    def fortsetzen(self):
        os.kill(self._prozess.pid, signal.SIGCONT)

    def beenden(self):
        p = self._prozess
        if p is None:
            return
        if p.poll() is None:
            # A stopped server would keep SIGTERM pending for ever.
            os.kill(p.pid, signal.SIGCONT)
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self._prozess = None
        _laufend.discard(self)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.beenden()


class _PortBelegt(Exception):
    pass


def _loopback_adresse():
    """A loopback address of 127.0.0.0/8 other than 127.0.0.1 whose s2s port
    (5269) is free: every address of it reaches this machine only."""
    for _ in range(50):
        zahl = int.from_bytes(os.urandom(3), "big")
        adresse = f"127.{zahl >> 16}.{(zahl >> 8) & 255}.{zahl & 255}"
        if adresse.endswith(".0") or adresse.endswith(".255") or adresse == "127.0.0.1":
            continue
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
            try:
                s.bind((adresse, S2S_PORT))
                return adresse
            except OSError:
                continue
    raise KeinServer(f"no loopback address with a free port {S2S_PORT}")


def foederation_moeglich():
    """Whether two servers can be federated here: (True, "") or (False, why).
    They need Prosody's libunbound binding: it reads the federation's hosts
    file (Prosody's own fallback resolver reads only /etc/hosts)."""
    if not shutil.which("prosody"):
        return False, "prosody is not installed"
    lua = "lua5.4"
    try:
        with open(shutil.which("prosody")) as f:
            kopf = f.readline()
        lua = kopf.split()[-1] if kopf.startswith("#!") else lua
    except OSError:
        pass
    r = subprocess.run([lua, "-e", "require 'lunbound'"], capture_output=True, text=True)
    if r.returncode != 0:
        return False, f"lua-unbound is not installed for {lua}: {r.stderr.strip()}"
    return True, ""


class Foederation:
    """Servers of different domains on loopback addresses talking server to
    server (certificate authentication, no dialback), each in its own
    subfolder, all trusting one test authority:

        with Foederation(ordner, ["weide.test", "alm.test"]) as (weide, alm):

    Each is a Prosody (konto, port, ca, muc, neustarten, ...); f["alm.test"]
    or f[1] picks one. Raises KeinServer when one cannot start."""

    def __init__(self, ordner, domains, debug=False):
        moeglich, grund = foederation_moeglich()
        if not moeglich:
            raise KeinServer(grund)
        self.ordner = os.path.abspath(ordner)
        self.server = []
        os.makedirs(self.ordner, exist_ok=True)
        try:
            ca = _Zertifizierung(os.path.join(self.ordner, "zert"))
            adressen = {d: _loopback_adresse() for d in domains}
            hosts = os.path.join(self.ordner, "hosts")
            with open(hosts, "w") as f:
                for d, a in adressen.items():
                    f.write(f"{a} {d} conference.{d}\n")
            for d in domains:
                self.server.append(Prosody(os.path.join(self.ordner, d), d, debug, _ca=ca,
                                           _s2s={"adresse": adressen[d], "hosts": hosts}))
        except BaseException:
            self.beenden()
            raise

    def __getitem__(self, welcher):
        if isinstance(welcher, str):
            return next(s for s in self.server if s.domain == welcher)
        return self.server[welcher]

    def __iter__(self):
        return iter(self.server)

    def __len__(self):
        return len(self.server)

    def beenden(self):
        for s in self.server:
            s.beenden()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.beenden()
