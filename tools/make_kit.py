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
import json
import os
import plistlib
import re
import subprocess
import sys
import uuid
import zipfile
import zlib
import struct


def check_url(url):
    """An https:// address, or http:// on this machine (localhost); None when it is one, else why not."""
    if re.fullmatch(r"https://[A-Za-z0-9.-]+(:[0-9]+)?(/[^\s]*)?", url):
        return None
    if re.fullmatch(r"http://(localhost|127\.0\.0\.1)(:[0-9]+)?(/[^\s]*)?", url):
        return None
    return ("the address must begin with https:// (iPads and Chromebooks install web apps only from https), "
            "or be http://localhost for a test: %s" % url)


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
    """An unsigned configuration profile holding one managed web clip; the MDM signs it on upload."""
    name = "中点四角形"
    ident = "midpoints." + re.sub(r"[^A-Za-z0-9]+", ".", url.split("//", 1)[1]).strip(".")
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

このフォルダは、`{url}` に置いた中点四角形を、学校の iPad と Chromebook に一度に入れるためのものです。

## サーバーに置く
- `midpoints-site.zip` を展開し、中身をそのまま `{url}` で開ける場所に置きます。
- **HTTPS が必要です**。iPad と Chromebook は、https のアドレスからしか Web アプリを入れません。
- 次のファイルには `Cache-Control: no-cache` を付けてください：`index.html`、`sw.js`。ほかのファイルも同じで構いません。
  （付けなくても新しい版は届きますが、付けるとより確実です。）

## フィルタリング
- 許可するのは **`{origin}` の一つだけ**です。
- このアプリはほかのどこにも接続しません。ページが読むのは、同じ場所に置いたファイルだけです。

## iPad（MDM）
- `midpoints.mobileconfig` を MDM にアップロードします。中身は「Web クリップ」一つです（全画面で開き、生徒は削除できません）。
- このプロファイルには署名がありません。MDM がアップロードのときに署名します。

## Chromebook（管理コンソール）
- `chrome-policy.json` の内容を、ユーザーとブラウザの設定の「アプリと拡張機能」→「ウェブアプリの強制インストール」に入れます
  （アドレス `{url}`、ウィンドウで開く）。

## 入ったかどうかの確かめ方
- iPad：ホーム画面に「中点四角形」のアイコンがあり、開くと図が出ます。機内モードにしても開ければ、オフラインでも使えます。
- Chromebook：ランチャーに「中点四角形」があり、ウィンドウで開きます。`chrome://web-app-internals` にも出ます。
- `qr.png` を映すか印刷すると、カメラで読み取って同じアドレスを開けます。
"""


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--url", required=True)
    a.add_argument("--site", required=True)
    a.add_argument("--icon", required=True)
    a.add_argument("--qrcode", required=True)
    a.add_argument("--out", required=True)
    args = a.parse_args()
    why = check_url(args.url)
    if why:
        print("make_kit: " + why, file=sys.stderr)
        return 2
    url = args.url
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "qr.png"), "wb") as f:
        f.write(qr_png(url, args.qrcode))
    with open(args.icon, "rb") as f:
        icon = f.read()
    with open(os.path.join(args.out, "midpoints.mobileconfig"), "wb") as f:
        plistlib.dump(profile(url, icon), f)
    with open(os.path.join(args.out, "chrome-policy.json"), "w") as f:
        json.dump([{"url": url, "default_launch_container": "window"}], f, indent=2)
        f.write("\n")
    origin = re.match(r"(https?://[^/]+)", url).group(1)
    with open(os.path.join(args.out, "配布の手引き.md"), "w", encoding="utf-8") as f:
        f.write(GUIDE.format(url=url, origin=origin))
    with zipfile.ZipFile(os.path.join(args.out, "midpoints-site.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(os.listdir(args.site)):
            z.write(os.path.join(args.site, name), name)
    print("Built %s: the kit for %s" % (args.out, url))
    return 0


if __name__ == "__main__":
    sys.exit(main())
