#!/usr/bin/env python3
"""The IT staff's kit: make_kit.py at an address, then every file read back as what it claims to be:
the profile as a property list with its web clip, the clip's icon a 180x180 PNG, the Chromebook policy
as JSON of its form, qr.png decoded to the address (by jsQR), the zip holding the site; addresses that
are not https, or hostile, refused in two languages with nothing written; the addresses schools have
made right; the kit replaced whole.

  kit_test.py MAKE_KIT SITE ICON_180 QRCODE_JS E2E_DIR
"""
import json
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import zipfile

from png_file import png_pixels

make_kit, site, icon, qrcode, e2e = sys.argv[1:6]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


url = "https://school.example/midpoints/"
out = tempfile.mkdtemp(prefix="midpoints-kit-")
run = subprocess.run([sys.executable, make_kit, "--url", url, "--site", site, "--icon", icon, "--qrcode", qrcode, "--out", out],
                     capture_output=True, text=True)
check(run.returncode == 0, "the kit is made for %s" % url)

with open(os.path.join(out, "midpoints.mobileconfig"), "rb") as f:
    p = plistlib.load(f)
check(p.get("PayloadType") == "Configuration" and p.get("PayloadVersion") == 1 and p.get("PayloadIdentifier")
      and len(p.get("PayloadUUID", "")) == 36, "the profile is a Configuration with its identifier, UUID and version 1")
clip = (p.get("PayloadContent") or [{}])[0]
check(len(p.get("PayloadContent", [])) == 1 and clip.get("PayloadType") == "com.apple.webClip.managed",
      "it holds one managed web clip")
check(clip.get("URL") == url and clip.get("Label") == "中点四角形" and clip.get("FullScreen") is True and clip.get("IsRemovable") is False,
      "the clip has the address, the label 中点四角形, FullScreen and not IsRemovable")
check(clip.get("PayloadIdentifier") and len(clip.get("PayloadUUID", "")) == 36 and clip.get("PayloadVersion") == 1
      and clip["PayloadUUID"] != p["PayloadUUID"], "the clip has an identifier, UUID and version of its own")
with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
    f.write(clip.get("Icon", b""))
rows = png_pixels(f.name)
check(rows is not None and len(rows) == 180 and len(rows[0]) == 180, "the clip's icon is a 180x180 PNG")

with open(os.path.join(out, "chrome-policy.json")) as f:
    policy = json.load(f)
check(policy == [{"url": url, "default_launch_container": "window"}], "the Chromebook policy has the form asked for")

decode = ("const { PNG } = require('pngjs'); const jsQR = require('jsqr'); const fs = require('fs');"
          "const p = PNG.sync.read(fs.readFileSync(process.argv[1]));"
          "const c = jsQR(new Uint8ClampedArray(p.data), p.width, p.height); console.log(c ? c.data : '');")
read = subprocess.run(["node", "-e", decode, os.path.join(out, "qr.png")], capture_output=True, text=True,
                      env={**os.environ, "NODE_PATH": os.path.join(e2e, "node_modules")}).stdout.strip()
check(read == url, "qr.png decodes to the address (%s)" % read)

with zipfile.ZipFile(os.path.join(out, "midpoints-site.zip")) as z:
    names = set(z.namelist())
check({"index.html", "midpoints.js", "sw.js", "qrcode.js", "gallery.html", "tiles.js"} <= names, "the zip holds the site, the gallery too")
with open(os.path.join(out, "配布の手引き.md"), encoding="utf-8") as f:
    guide = f.read()
check("HTTPS" in guide and "Cache-Control: no-cache" in guide and "https://school.example" in guide, "the guide names HTTPS, the origin and the cache header")
check("みんなの図" in guide and url + "gallery.html" in guide, "the guide names the gallery at its address")

for bad in ("http://school.example/", "ftp://school.example/", "school.example", "https://"):
    r = subprocess.run([sys.executable, make_kit, "--url", bad, "--site", site, "--icon", icon, "--qrcode", qrcode,
                        "--out", tempfile.mkdtemp()], capture_output=True, text=True)
    check(r.returncode == 2 and "https://" in r.stderr, "%s is refused with a clear message" % bad)


def make(address, into):
    return subprocess.run([sys.executable, make_kit, "--url", address, "--site", site, "--icon", icon, "--qrcode", qrcode,
                           "--out", into], capture_output=True, text=True)


def files(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))} if os.path.isdir(folder) else None


# Hostile and mistaken addresses: each refused in Japanese and English, with no file left behind,
# and an earlier kit in the same folder as it was.
before = files(out)
for bad, why in [("https://school.example/\x01m/", "制御文字"), ("https://school.example/\x1bm/", "制御文字"),
                 ("https://school.example/m /", "空白"), ("https://../", "ホスト名"), ("https://-/", "ホスト名"),
                 ("https://school.example:99999999/", "ポート"), ("https://school.example/" + "a" * 2400 + "/", "長すぎ"),
                 ("https://user:pw@school.example/", "ユーザー名"), ("https://school.example/m/?x=1", "?"),
                 ("https://school.example:0/", "ポート"), ("https://999.999.999.999/", "ホスト名"), ("https://1.2.3/", "ホスト名"),
                 ("https://[zz::1]/m/", "ホスト名"), ("https://xn--a.example/", "「xn--a」"), ("https://a_b.example/", "「a_b」"),
                 ("https://a..b/", "ホスト名"),
                 # Short as typed, too long once percent-encoded: 300 あ are 2700 characters as written.
                 ("https://school.example/" + "あ" * 300 + "/", "長すぎ")]:
    r = make(bad, out)
    check(r.returncode == 2 and why in r.stderr and " / " in r.stderr and "Traceback" not in r.stderr,
          "%r is refused in Japanese and English (%s)" % (bad[:40], r.stderr.strip()[:80]))
    check(files(out) == before, "%r leaves the earlier kit as it was" % bad[:40])
check(not [n for n in os.listdir(os.path.dirname(out)) if n.startswith(".kit-")], "no half-made kit is left beside it")

# Addresses schools really have.
other = tempfile.mkdtemp(prefix="midpoints-kit-")
r = make("https://example.org/midpoints", other)
with open(os.path.join(other, "chrome-policy.json")) as f:
    check(r.returncode == 0 and "/ を付けました" in r.stdout and json.load(f)[0]["url"] == "https://example.org/midpoints/",
          "an address without a final slash gets one, and the kit says so")
# An address to a page, as a browser's address bar shows it: the kit uses its folder, says so before
# writing anything, and every file points there.
for address, folder in [("https://school.example.jp/midpoints/index.html", "https://school.example.jp/midpoints/"),
                        ("https://school.example.jp/midpoints/midpoints.html", "https://school.example.jp/midpoints/"),
                        ("https://school.example.jp/INDEX.HTM", "https://school.example.jp/"),
                        ("https://school.example.jp/v1.2", "https://school.example.jp/v1.2/")]:
    page = tempfile.mkdtemp(prefix="midpoints-kit-")
    r = make(address, page)
    with open(os.path.join(page, "chrome-policy.json")) as f:
        written = json.load(f)[0]["url"]
    with open(os.path.join(page, "midpoints.mobileconfig"), "rb") as f:
        clip = plistlib.load(f)["PayloadContent"][0]["URL"]
    with open(os.path.join(page, "配布の手引き.md"), encoding="utf-8") as f:
        guide = f.read()
    code = subprocess.run(["node", "-e", decode, os.path.join(page, "qr.png")], capture_output=True, text=True,
                          env={**os.environ, "NODE_PATH": os.path.join(e2e, "node_modules")}).stdout.strip()
    page_named = folder != address + "/"
    told = ("ファイルの名前" in r.stdout and folder in r.stdout and " / " in r.stdout) if page_named else "/ を付けました" in r.stdout
    check(r.returncode == 0 and written == folder and clip == folder and code == folder and told and not (page_named and address in guide),
          "%s: the kit uses %s in every file and says so (%s)" % (address, folder, r.stdout.strip()[:90]))
r = make("https://学校.example.jp/m/", other)
with open(os.path.join(other, "chrome-policy.json")) as f:
    check(r.returncode == 0 and json.load(f)[0]["url"] == "https://xn--48s290a.example.jp/m/",
          "an internationalised host is written as punycode")
r = make("https://school.example/a`b<c>/", other)
with open(os.path.join(other, "配布の手引き.md"), encoding="utf-8") as f:
    guide = f.read()
check(r.returncode == 0 and "<https://school.example/a%60b%3Cc%3E/>" in guide and "a`b" not in guide and "<c>" not in guide,
      "text from the address cannot break out of the guide's Markdown")
check("application/manifest+json" in guide, "the guide names the manifest's MIME type")
check("midpoints-build" in guide and "「版 …」" in guide, "the guide says where to read the build id, on the server and on a tablet")
# Written as a browser reads it: names mapped by UTS #46 (non-transitional), escapes kept as written,
# IPv6 literals in brackets.
for address, written in [("https://straße.example/m/", "https://xn--strae-oqa.example/m/"),
                         ("https://ｓｃｈｏｏｌ．example/", "https://school.example/"),
                         ("https://School.Example/a%2Fb/", "https://school.example/a%2Fb/"),
                         ("https://school.example/50%/", "https://school.example/50%25/"),
                         ("https://[2001:DB8:0::1]:8443/m/", "https://[2001:db8::1]:8443/m/"),
                         ("https://192.168.1.10/m/", "https://192.168.1.10/m/")]:
    r = make(address, other)
    with open(os.path.join(other, "chrome-policy.json")) as f:
        got = json.load(f)[0]["url"] if r.returncode == 0 else r.stderr.strip()
    check(got == written, "%s is written %s (%s)" % (address, written, got))

# Killed between its two renames, a kit leaves the one it replaced aside: the next run, even one that
# is refused, puts it back; killed after them, the next run clears what was left.
killed = tempfile.mkdtemp(prefix="midpoints-kit-")
kit = os.path.join(killed, "kit")
check(make("https://school.example/", kit).returncode == 0, "a kit to be replaced")
first = files(kit)
os.rename(kit, os.path.join(killed, ".kit.old"))
os.mkdir(os.path.join(killed, ".kit.new"))
r = make("https://school.example/m /", kit)
check(r.returncode == 2 and files(kit) == first, "killed between the renames: the next run, refused, restores the kit")
check(sorted(os.listdir(killed)) == ["kit"], "and clears what was half made (%s)" % sorted(os.listdir(killed)))
shutil.copytree(kit, os.path.join(killed, ".kit.old"))
r = make("https://school.example/x/", kit)
check(r.returncode == 0 and files(kit) != first and sorted(os.listdir(killed)) == ["kit"],
      "killed after the renames: the next run makes its kit and clears the old one")

idents = set()
for address in ("https://school.example/", "https://school.example/%E4%B8%AD%E7%82%B9/", "https://school.example/x/"):
    make(address, other)
    with open(os.path.join(other, "midpoints.mobileconfig"), "rb") as f:
        idents.add(plistlib.load(f)["PayloadIdentifier"])
check(len(idents) == 3, "profiles of different addresses have different identifiers (%s)" % sorted(idents))
r = make("https://school.example/second/", out)
check(r.returncode == 0 and files(out) != before and set(files(out)) == set(before), "a new kit replaces the earlier one whole")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
