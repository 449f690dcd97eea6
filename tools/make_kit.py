#!/usr/bin/env python3
"""The school IT staff's kit for the web build at a given address, into OUT:
  qr.png                    the address as a QR code, to print or project
  midpoints.mobileconfig    an Apple configuration profile with one managed web clip (unsigned)
  chrome-policy.json        the force-install list for Chromebooks
  配布の手引き.md            a short guide in Japanese
  midpoints-site.zip        the web folder, to put on the school's server

  make_kit.py --url URL --site SITE --icon ICON_180.png --qrcode QRCODE_JS --out OUT
"""
import argparse
import hashlib
import ipaddress
import json
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import uuid
import zipfile
import zlib

try:
    import idna
except ImportError:  # a Python of its own beside the system's: Debian's python3-idna is where the system keeps it
    sys.path.append("/usr/lib/python3/dist-packages")
    import idna


class Refused(Exception):
    """An address the kit cannot be made for: what is wrong, in Japanese and in English."""


MOST_LENGTH = 2000  # a QR code of error correction M holds 2331 bytes; a printed one should stay well within


def _refuse_host(url, label=None):
    if label is not None:
        raise Refused("アドレスのホスト名の「%s」は使えません。 / the address's host holds a label that is not valid: %s (in %s)"
                      % (label, label, url))
    raise Refused("アドレスのホスト名が正しくありません。 / the address's host is not valid: %s" % url)


def ascii_host_of(host, url):
    """The host as a URL holds it in ASCII: an IPv6 literal in brackets, a dotted IPv4 address, or a
    name mapped by UTS #46 (non-transitional, as the URL Standard maps it), its labels as punycode.
    A host whose last label is a number is an IPv4 address and must be one; a label the mapping refuses
    is named, never rewritten to another."""
    if ":" in host:
        try:
            return "[%s]" % ipaddress.IPv6Address(host).compressed
        except ValueError:
            _refuse_host(url)
    try:
        host = idna.uts46_remap(host, std3_rules=True, transitional=False)
    except (idna.IDNAError, UnicodeError):
        bad = next((label for label in re.split(r"[.\u3002\uff0e\uff61]", host) if not _maps(label)), None)
        _refuse_host(url, bad)
    labels = host.split(".")
    if labels and re.fullmatch(r"[0-9]+|0x[0-9a-fA-F]*", labels[-1]):
        if not re.fullmatch(r"(\d{1,3}\.){3}\d{1,3}", host):
            _refuse_host(url)
        try:
            return str(ipaddress.IPv4Address(host))
        except ValueError:
            _refuse_host(url)
    if not host or any(not label for label in labels):
        _refuse_host(url)
    out = []
    for label in labels:
        try:
            ascii_label = idna.encode(label).decode("ascii") if not label.isascii() else label
            if ascii_label.startswith("xn--"):
                idna.decode(ascii_label)
        except (idna.IDNAError, UnicodeError):
            _refuse_host(url, label)
        out.append(ascii_label)
    name = ".".join(out)
    if len(name) > 253:
        _refuse_host(url)
    for label in out:
        if not re.fullmatch(r"[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?", label):
            _refuse_host(url, label)
    return name


def _maps(label):
    try:
        idna.uts46_remap(label, std3_rules=True, transitional=False)
        return True
    except (idna.IDNAError, UnicodeError):
        return False


def encoded_path(path):
    """The path percent-encoded where it must be: escapes already in it (%2F among them) stay as written,
    a lone % becomes %25, and every other character outside the URL's own is encoded once."""
    parts = re.split(r"(%[0-9A-Fa-f]{2})", path)
    return "".join(part if i % 2 else urllib.parse.quote(part, safe="/-._~!$&'()*+,;=:@") for i, part in enumerate(parts))


# The endings of a page's or a script's name, which no folder of the site has.
PAGE_ENDINGS = ("html", "htm", "xhtml", "php", "asp", "aspx", "jsp", "cgi", "js", "json", "webmanifest")


def read_url(url):
    """The address as the kit writes it, and what was changed in it; Refused when it cannot be one.

    Read by a real URL parser: an https:// address (or http:// on this machine, for a test) with a valid
    host (an internationalised name is written as punycode), a port from 1 to 65535, no user, query or
    fragment, no control characters or spaces, and, as written at last, a length a QR code holds. A
    page's name at its end is dropped and a missing final slash added: the offline copy's scope is the
    folder."""
    if any(ord(ch) < 0x20 or ord(ch) == 0x7F or ch.isspace() for ch in url):
        raise Refused("アドレスに制御文字か空白があります。 / the address holds a control character or a space.")
    try:
        u = urllib.parse.urlsplit(url)
    except ValueError:
        _refuse_host(url)
    try:
        port = u.port
    except ValueError:
        raise Refused("アドレスのポート番号が正しくありません。 / the address's port is not valid: %s" % url)
    if port == 0:
        raise Refused("アドレスのポート番号が正しくありません。 / the address's port is not valid: %s" % url)
    host = (u.hostname or "").rstrip(".")
    local = u.scheme == "http" and host in ("localhost", "127.0.0.1")
    if u.scheme != "https" and not local:
        raise Refused("アドレスは https:// で始めてください（iPad と Chromebook は https からしか Web アプリを入れません。"
                      "試すときだけ http://localhost が使えます）。 / the address must begin with https:// (iPads and "
                      "Chromebooks install web apps only from https), or be http://localhost for a test: %s" % url)
    if u.username is not None or u.password is not None or u.query or u.fragment or "#" in url or "?" in url:
        raise Refused("アドレスには、ユーザー名、? や # のあとを書かないでください。 / the address must hold no user, "
                      "query or fragment: %s" % url)
    ascii_host = ascii_host_of(host, url)
    changed = []
    path = u.path or "/"
    # A page's name (index.html, or a page saved under another name) is no folder: the kit's address is
    # the folder it stands in, and the kit says so with the address it uses.
    last = path.rsplit("/", 1)[-1]
    if "." in last and last.rsplit(".", 1)[-1].lower() in PAGE_ENDINGS:
        path = path[: len(path) - len(last)]
        used = urllib.parse.urlunsplit((u.scheme, ascii_host + (":%d" % port if port is not None else ""), encoded_path(path), "", ""))
        changed.append("アドレスの最後の「%s」はファイルの名前なので外し、フォルダーの %s を使います。 / \"%s\" names a file, "
                       "so it was dropped: the kit uses the folder %s." % (last, used, last, used))
    if not path.endswith("/"):
        path += "/"
        changed.append("アドレスの最後に / を付けました（オフラインで開けるのはフォルダーの中だけです）。 / a final slash "
                       "was added: the offline copy works within a folder.")
    # Files that need ASCII get it: the host as punycode, the path percent-encoded where it must be.
    netloc = ascii_host + (":%d" % port if port is not None else "")
    written = urllib.parse.urlunsplit((u.scheme, netloc, encoded_path(path), "", ""))
    if len(written) > MOST_LENGTH:
        raise Refused("アドレスが長すぎて、ＱＲコードにできません（書き直して %d 文字、%d 文字まで）。 / the address is too long "
                      "for a QR code (%d characters as written, %d at most)." % (len(written), MOST_LENGTH, len(written), MOST_LENGTH))
    return written, changed


def check_url(url):
    """None when the kit can be made for the address, else why not (Japanese and English)."""
    try:
        read_url(url)
    except Refused as r:
        return str(r)
    return None


def qr_png(url, qrcode_js, scale=8):
    """The address as a QR code (error correction M), dark on white, 4 modules of quiet zone, as PNG bytes."""
    script = ("const qrcode = require(%s); const q = qrcode(0, 'M'); q.addData(process.argv[1]); q.make();"
              "const n = q.getModuleCount(); for (let r = 0; r < n; r++) { let l = '';"
              "for (let c = 0; c < n; c++) l += q.isDark(r, c) ? '1' : '0'; console.log(l); }") % json.dumps(qrcode_js)
    rows = subprocess.run(["node", "-e", script, url], check=True, capture_output=True, text=True).stdout.split()
    n = len(rows) + 8
    raw = b""
    for y in range(n * scale):
        r = y // scale - 4
        line = bytearray()
        for x in range(n):
            c = x - 4
            dark = 0 <= r < len(rows) and 0 <= c < len(rows) and rows[r][c] == "1"
            line += (b"\x00" if dark else b"\xff") * scale
        raw += b"\x00" + bytes(line)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    side = n * scale
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def profile(url, icon):
    """An unsigned configuration profile holding one managed web clip; the MDM signs it on upload. Its
    identifiers are unique to the whole address: a profile for another address never replaces it."""
    name = "中点四角形"
    ident = "midpoints." + hashlib.sha256(url.encode("utf-8")).hexdigest()[:24]
    clip = {
        "PayloadType": "com.apple.webClip.managed", "PayloadVersion": 1,
        "PayloadIdentifier": ident + ".webclip", "PayloadUUID": str(uuid.uuid5(uuid.NAMESPACE_URL, url + "#webclip")).upper(),
        "PayloadDisplayName": name, "URL": url, "Label": name, "FullScreen": True, "IsRemovable": False, "Icon": icon,
    }
    return {
        "PayloadType": "Configuration", "PayloadVersion": 1, "PayloadIdentifier": ident,
        "PayloadUUID": str(uuid.uuid5(uuid.NAMESPACE_URL, url)).upper(), "PayloadDisplayName": name,
        "PayloadContent": [clip],
    }


GUIDE = """# 中点四角形を学校の端末に配る手引き

このフォルダは、<{url}> に置いた中点四角形を、学校の iPad と Chromebook に一度に入れるためのものです。

## サーバーに置く
- `midpoints-site.zip` を展開し、中身をそのまま <{url}> で開ける場所に置きます。
- **HTTPS が必要です**。iPad と Chromebook は、https のアドレスからしか Web アプリを入れません。
- 次のファイルには `Cache-Control: no-cache` を付けてください：`index.html`、`sw.js`。ほかのファイルも同じで構いません。
  （付けなくても新しい版は届きますが、付けるとより確実です。）

- `.webmanifest` のファイルは、MIME タイプ `application/manifest+json` で返るように設定してください。

## フィルタリング
- 許可するのは **<{origin}> の一つだけ**です。
- このアプリはほかのどこにも接続しません。ページが読むのは、同じ場所に置いたファイルだけです。

## iPad（MDM）
- `midpoints.mobileconfig` を MDM にアップロードします。中身は「Web クリップ」一つです（全画面で開き、生徒は削除できません）。
- このプロファイルには署名がありません。MDM がアップロードのときに署名します。

## Chromebook（管理コンソール）
- `chrome-policy.json` の内容を、ユーザーとブラウザの設定の「アプリと拡張機能」→「ウェブアプリの強制インストール」に入れます
  （アドレス <{url}>、ウィンドウで開く）。

## 入ったかどうかの確かめ方
- iPad：ホーム画面に「中点四角形」のアイコンがあり、開くと図が出ます。機内モードにしても開ければ、オフラインでも使えます。
- Chromebook：ランチャーに「中点四角形」があり、ウィンドウで開きます。`chrome://web-app-internals` にも出ます。
- `qr.png` を映すか印刷すると、カメラで読み取って同じアドレスを開けます。

## みんなの図（先生の端末で）
- <{url}gallery.html> が「みんなの図」です。先生は生徒の図のリンク・カード・ＱＲコードをここに集め、形ごとに並べて比べます
  （メインの画面の「共有」→「みんなの図」からも開けます）。どこにも送らず、集めた図はその端末のブラウザの中にだけ残ります。
- 同じ版の一部なので、置くファイルも許可するアドレスも増えません。一度開けば、ネットワークがなくても開けます。
- カメラで読むときは、ブラウザにカメラの使用を許可してください（MDM や管理コンソールで <{origin}> にカメラを許可できます）。

## 新しい版に入れ替えたあと
- サーバーの中身を新しい `midpoints-site.zip` の中身とそっくり入れ替えます。一部のファイルだけが新しいと、端末は前の版のまま動きます。
- 新しい版の番号は、展開した `index.html` の `midpoints-build` の行（`content="…"` の 16 文字）です。
- 端末で「ＱＲコード」を押すと、画面のいちばん下に「版 …」と今の版が出ます。次に開いたときに新しい番号になっていれば入れ替わっています。
  前の番号のままなら、サーバーのファイルがそろっていないか、ネットワーク（フィルタやログイン画面）が途中で止めています。
"""


def _beside(out, what):
    """A hidden folder beside out that belongs to it: its next kit, or the kit it replaces."""
    return os.path.join(os.path.dirname(os.path.abspath(out)), ".%s.%s" % (os.path.basename(os.path.abspath(out)), what))


def restore_kit(out):
    """Mends what a kit killed while it was written left: the kit it was replacing comes back where none
    took its place, and the half-made one goes."""
    old, new = _beside(out, "old"), _beside(out, "new")
    if os.path.isdir(old):
        if os.path.exists(out):
            shutil.rmtree(old)
        else:
            os.rename(old, out)
    shutil.rmtree(new, ignore_errors=True)


def write_kit(out, url, site, icon, qrcode):
    """Every file of the kit into a new folder beside out, which then takes out's place: the kit is
    there whole or, as before, not at all; a run killed between the two renames is mended by the next
    (restore_kit)."""
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    restore_kit(out)
    new, old = _beside(out, "new"), _beside(out, "old")
    os.mkdir(new)
    try:
        with open(os.path.join(new, "qr.png"), "wb") as f:
            f.write(qr_png(url, qrcode))
        with open(icon, "rb") as f:
            icon_png = f.read()
        with open(os.path.join(new, "midpoints.mobileconfig"), "wb") as f:
            plistlib.dump(profile(url, icon_png), f)
        with open(os.path.join(new, "chrome-policy.json"), "w") as f:
            json.dump([{"url": url, "default_launch_container": "window"}], f, indent=2)
            f.write("\n")
        origin = urllib.parse.urlunsplit(urllib.parse.urlsplit(url)[:2] + ("", "", ""))
        with open(os.path.join(new, "配布の手引き.md"), "w", encoding="utf-8") as f:
            f.write(GUIDE.format(url=url, origin=origin))
        with zipfile.ZipFile(os.path.join(new, "midpoints-site.zip"), "w", zipfile.ZIP_DEFLATED) as z:
            for name in sorted(os.listdir(site)):
                z.write(os.path.join(site, name), name)
        if os.path.exists(out):
            os.rename(out, old)
        os.rename(new, out)
        shutil.rmtree(old, ignore_errors=True)
    except BaseException:
        shutil.rmtree(new, ignore_errors=True)
        raise


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--url", required=True)
    a.add_argument("--site", required=True)
    a.add_argument("--icon", required=True)
    a.add_argument("--qrcode", required=True)
    a.add_argument("--out", required=True)
    args = a.parse_args()
    restore_kit(args.out)
    try:
        url, changed = read_url(args.url)
    except Refused as r:
        print("make_kit: %s" % r, file=sys.stderr)
        return 2
    for what in changed:
        print("make_kit: " + what)
    write_kit(args.out, url, args.site, args.icon, args.qrcode)
    print("Built %s: the kit for %s" % (args.out, url))
    return 0


if __name__ == "__main__":
    sys.exit(main())
